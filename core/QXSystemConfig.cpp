#include "core/QXSystemConfig.h"

#include <mutex>

#include "core/WQClient.h"
#include "platform/foundation/Settings.h"

namespace {

std::string serverRoot() {
    const auto& settings = fnd::Settings::shared();
    std::string scheme = settings.string("server.scheme", "https");
    if (scheme.empty()) scheme = "https";
    std::string host = settings.string("server.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return scheme + "://" + host + "/";
}

}  // namespace

std::shared_ptr<QXSystemConfig> QXSystemConfig::sharedQXSystemConfig() {
    static std::once_flag once;
    static std::shared_ptr<QXSystemConfig> shared;
    std::call_once(once, [] { shared = std::make_shared<QXSystemConfig>(); });
    return shared;
}

std::string QXSystemConfig::APIUrl() const {
    std::string apiPath = fnd::Settings::shared().string("server.apiPath", "qxapp_server/");
    while (!apiPath.empty() && apiPath.front() == '/') apiPath.erase(0, 1);
    if (!apiPath.empty() && apiPath.back() != '/') apiPath += '/';
    return serverRoot() + apiPath;
}

std::string QXSystemConfig::HomeUrl() const { return serverRoot(); }

void QXSystemConfig::registerAllModules() { WQClient::getInstance()->registerAllModules(); }

void QXSystemConfig::unRregisterAllModules() { WQClient::getInstance()->unRregisterAllModules(); }

void QXSystemConfig::checkPlatformStatus() {}

void QXSystemConfig::checkVersionUpdate() {}
