/*
 * Keeps proxies by name and tells each one when it is kept or forgotten.
 */
#include "platform/mvc/Model.h"

namespace mvc {

void Model::registerProxy(const ProxyPtr& proxy) {
    if (!proxy) return;
    // A proxy already under this name is replaced without its onRemove being called.
    proxies_[proxy->proxyName()] = proxy;
    proxy->onRegister();
}

ProxyPtr Model::retrieveProxy(std::string_view name) const {
    auto it = proxies_.find(name);
    return it == proxies_.end() ? nullptr : it->second;
}

bool Model::hasProxy(std::string_view name) const { return proxies_.find(name) != proxies_.end(); }

ProxyPtr Model::removeProxy(std::string_view name) {
    auto it = proxies_.find(name);
    if (it == proxies_.end()) return nullptr;
    ProxyPtr proxy = it->second;
    // Erased before onRemove, so the hook already finds the model without it.
    proxies_.erase(it);
    proxy->onRemove();
    return proxy;
}

}  // namespace mvc
