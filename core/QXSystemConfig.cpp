/*
 * Builds the server URLs from the shared settings on every call, so a changed setting takes effect
 * on the next request. It also runs the two launch checks through ServerRequest. The version alert
 * and its button handler meet only through the two tags and a kept download path, so each handler
 * call opens whatever path is kept at that moment.
 */
#include "core/QXSystemConfig.h"

#include <mutex>

#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"

namespace {

std::string serverRoot() {
    const auto& settings = fnd::Settings::shared();
    // An unset scheme defaults to https, and a scheme set to an empty value is taken as https too.
    std::string scheme = settings.string("server.scheme", "https");
    if (scheme.empty()) scheme = "https";
    std::string host = settings.string("server.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are stripped from the host so that the root ends in exactly one "/". An
    // empty host still gives "<scheme>:///".
    return scheme + "://" + host + "/";
}

// The download path of the last version reply; the update alerts open it.
// Touched on the UI thread only.
std::string& keptDownloadPath() {
    static std::string path;
    return path;
}

void showUpdateAlert(const fnd::Value& data, const std::shared_ptr<QXSystemConfig>& config) {
    fnd::Value appName = data.safeObjectForKey("appName");
    fnd::Value versionDesc = data.safeObjectForKey("versionDesc");
    fnd::Value downloadPath = data.safeObjectForKey("downloadPath");
    // Each version reply overwrites the kept path, so an open update alert opens the latest
    // reply's path. A missing entry leaves the path empty, and the buttons then open nothing.
    keptDownloadPath() = textfields::textOrEmpty(downloadPath);
    // Only exactly 2 forces the update; any other value, including a missing one, makes the alert
    // optional.
    bool forced = data.safeObjectForKey("isImportant").integerValue() == 2;
    auto alert = forced ? ui::AlertView::make(textfields::textOrEmpty(appName), textfields::textOrEmpty(versionDesc),
                                              config, "立即更新")
                        : ui::AlertView::make(textfields::textOrEmpty(appName), textfields::textOrEmpty(versionDesc),
                                              config, "取消", {"立即更新"});
    alert->tag = forced ? QXSystemConfig::kForcedUpdateAlertTag : QXSystemConfig::kOptionalUpdateAlertTag;
    alert->show();
}

void openKeptDownloadPath() {
    const std::string& path = keptDownloadPath();
    if (!path.empty()) ui::Application::sharedApplication()->openURL(path);
}

}  // namespace

std::shared_ptr<QXSystemConfig> QXSystemConfig::sharedQXSystemConfig() {
    static std::once_flag once;
    static std::shared_ptr<QXSystemConfig> shared;
    // call_once makes a single instance even when it is first asked for from several threads at
    // once.
    std::call_once(once, [] { shared = std::make_shared<QXSystemConfig>(); });
    return shared;
}

std::string QXSystemConfig::APIUrl() const {
    std::string apiPath = fnd::Settings::shared().string("server.apiPath", "qxapp_server/");
    while (!apiPath.empty() && apiPath.front() == '/') apiPath.erase(0, 1);
    // Leading slashes are dropped and one trailing slash is added, so "/qx" gives "qx/". A path
    // set to an empty value gives just the root.
    if (!apiPath.empty() && apiPath.back() != '/') apiPath += '/';
    return serverRoot() + apiPath;
}

std::string QXSystemConfig::HomeUrl() const { return serverRoot(); }

void QXSystemConfig::registerAllModules() { WQClient::getInstance()->registerAllModules(); }

void QXSystemConfig::unRregisterAllModules() { WQClient::getInstance()->unRregisterAllModules(); }

void QXSystemConfig::checkPlatformStatus() {
    fnd::Value version = fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    fnd::Value parameters(fnd::Dictionary{{"platform", "2"}, {"version", version}});
    ServerRequest{"version/checkPlatformStatus", parameters, ServerRequest::Road::OldStyle}.send(
        [](const ServerAnswer& answer) {
            // A failed answer stores nothing and posts nothing.
            if (!answer) return;
            YVAppInfo::appInfo()->setStatus(answer->reply.safeObjectForKey("status"));
            fnd::NotificationCenter::defaultCenter().post("kReloadQQWXLogin");
        });
}

void QXSystemConfig::checkVersionUpdate() {
    fnd::Value parameters(
        fnd::Dictionary{{"versionNo", fnd::format("%d", 28)}, {"platform", "2"}, {"channelNo", "100"}});
    ServerRequest{"version/update", parameters}.send(this, [this](const ServerAnswer& answer) {
        // This config, taken as a shared pointer, becomes the alert's delegate, so its button
        // clicks come back to alertView_clickedButtonAtIndex.
        if (answer) showUpdateAlert(answer->data(), self<QXSystemConfig>());
    });
}

void QXSystemConfig::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) {
    if (!alertView) return;
    // The forced alert opens the path on any button; the optional alert opens it only on button 1.
    if (alertView->tag == kForcedUpdateAlertTag || (alertView->tag == kOptionalUpdateAlertTag && buttonIndex == 1))
        openKeptDownloadPath();
}
