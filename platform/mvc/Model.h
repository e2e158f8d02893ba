// Proxies by name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/mvc/Proxy.h"

namespace mvc {

class Model {
public:
    // Keeps the proxy under its name (replacing another of that name) and tells it.
    void registerProxy(const ProxyPtr& proxy);
    // The proxy kept under the name, or nothing.
    ProxyPtr retrieveProxy(std::string_view name) const;
    bool hasProxy(std::string_view name) const;
    // Forgets the proxy and tells it; gives it back, or nothing when there was none.
    ProxyPtr removeProxy(std::string_view name);

private:
    std::map<std::string, ProxyPtr, std::less<>> proxies_;
};

}  // namespace mvc
