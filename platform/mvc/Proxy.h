// The model side of the facade: a named holder of data and service calls.
// Make proxies with withProxyName so that their set-up hook runs once the
// object is complete.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace mvc {

class Proxy : public fnd::Object {
public:
    template <class T = Proxy>
    static std::shared_ptr<T> withProxyName(std::string name, fnd::Value data = {}) {
        auto proxy = std::make_shared<T>();
        proxy->proxyName_ = std::move(name);
        proxy->data = std::move(data);
        proxy->initializeProxy();
        return proxy;
    }

    const std::string& proxyName() const { return proxyName_; }
    void setProxyName(std::string name) { proxyName_ = std::move(name); }

    // Set-up, run once by withProxyName.
    virtual void initializeProxy() {}
    // Told by the facade when it keeps or forgets the proxy.
    virtual void onRegister() {}
    virtual void onRemove() {}

    fnd::Value data;

private:
    std::string proxyName_;
};

using ProxyPtr = std::shared_ptr<Proxy>;

}  // namespace mvc
