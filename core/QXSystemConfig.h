// The configuration singleton: the product server's two base URLs, built
// from the settings, and the module registration it forwards to the facade.
//   "server.scheme"   "https" unless set (plain http only for the local
//                     sample server, which the tests and scripts/run set)
//   "server.host"     host and optional port of the product's server
//   "server.apiPath"  the API folder under the host, "qxapp_server/"
// The launch checks (platform status, version update) live here too.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXSystemConfig : public fnd::Object {
public:
    static std::shared_ptr<QXSystemConfig> sharedQXSystemConfig();

    // Nothing in the application sets it.
    fnd::Value userInfo;

    // "<scheme>://<host>/<apiPath>", ending in "/": every request path is relative to it.
    std::string APIUrl() const;
    // "<scheme>://<host>/", the web site's root.
    std::string HomeUrl() const;
    bool currnetNetEnvironment() const { return true; }

    void registerAllModules();
    void unRregisterAllModules();

    // The launch checks.
    void checkPlatformStatus();
    void checkVersionUpdate();
};
