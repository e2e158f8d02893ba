// The configuration singleton: the product server's two base URLs, built
// from the settings, and the module registration it forwards to the facade.
//   "server.scheme"   "https" unless set (plain http only for the local
//                     sample server, which the tests and scripts/run set)
//   "server.host"     host and optional port of the product's server
//   "server.apiPath"  the API folder under the host, "qxapp_server/"
// The launch checks live here too: the platform status (whether the QQ,
// WeChat and Weibo logins are offered) and the version update offer.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

class QXSystemConfig : public fnd::Object, public ui::AlertViewDelegate {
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

    // The launch checks; neither blocks, their replies arrive later on the UI thread.
    // "version/checkPlatformStatus" (old-style): a code-0 reply stores its
    // top-level "status" as "ISEnableQQWX" and posts "kReloadQQWXLogin".
    void checkPlatformStatus();
    // "version/update": a code-0 reply offers its "downloadPath" in an alert,
    // one button (kForcedUpdateAlertTag) when "isImportant" is 2, else
    // "取消"/"立即更新" (kOptionalUpdateAlertTag).
    void checkVersionUpdate();

    static constexpr long kForcedUpdateAlertTag = 11219473;
    static constexpr long kOptionalUpdateAlertTag = 11219677;

    // The update alerts' buttons open the kept download path.
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;
};
