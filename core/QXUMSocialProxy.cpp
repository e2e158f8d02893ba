/*
 * Configures the share and analytics services from settings with one application key, and posts
 * shares. platformNameForShareType turns a share type into a platform name, and an unknown type
 * returns before the service is touched. The post's completion shows a status text, then passes
 * the response to the caller's callback when there is one.
 */
#include "core/QXUMSocialProxy.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"

QD_REGISTER_CLASS(QXUMSocialProxy);

namespace {

// The one type treated apart: its text becomes the link.
constexpr long kShareTypeSina = 3;

std::string setting(std::string_view key) { return fnd::Settings::shared().string(key); }

}  // namespace

std::string QXUMSocialProxy::platformNameForShareType(long type) {
    switch (type) {
    case 1: return "qq";
    case 2: return "wxsession";
    case kShareTypeSina: return "sina";
    case 4: return "qzone";
    case 5: return "wxtimeline";
    // Empty for any type outside 1 to 5, such as 0 or 6, which makes the share call return at
    // once.
    default: return {};
    }
}

void QXUMSocialProxy::UMSocialSetUpAppKey(const std::string& appKey) {
    auto& share = services::ShareService::shared();
    auto& analytics = services::AnalyticsService::shared();
    share.setAppKey(appKey);
    analytics.startWithAppkey(appKey, services::AnalyticsService::kReportPolicyBatch, "");
    // Sina is not in the hidden list.
    share.hideNotInstallPlatforms({"qq", "qzone", "wxsession", "wxtimeline"});
    analytics.setAppVersion(fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue());
    const std::string defaultUrl = setting("share.defaultUrl");
    // QQ and WeChat both use share.defaultUrl as their default link.
    share.setQQ(setting("share.qq.appId"), setting("share.qq.appKey"), defaultUrl);
    share.openSinaSSO(setting("share.sinaRedirectUrl"));
    // The WeChat application id is the one the application delegate routes incoming URLs by.
    share.setWeChat(setting("wechat.appId"), setting("share.wechat.appSecret"), defaultUrl);
}

bool QXUMSocialProxy::handleOpenURL(const std::string& url) {
    return services::ShareService::shared().handleOpenURL(url);
}

void QXUMSocialProxy::UMShareWithType(long type, const Screen& presentedVc, const std::string& url,
                                      const std::string& title, const Picture& image, const std::string& content) {
    // Without a callback; the status texts still show.
    UMShareWithTypeWithCallback(type, presentedVc, url, title, image, content, nullptr);
}

void QXUMSocialProxy::UMShareWithTypeWithCallback(long type, const Screen& presentedVc, const std::string& url,
                                                  const std::string& title, const Picture& image, std::string content,
                                                  Callback callback) {
    const std::string platform = platformNameForShareType(type);
    if (platform.empty()) return;
    auto& share = services::ShareService::shared();
    // Sina Weibo takes the link as its text; the others show it as link data.
    if (type == kShareTypeSina) content = url;
    else share.setLinkData(platform, {url, title});
    share.postSNS(platform, content, image, presentedVc,
                  [callback = std::move(callback)](const services::ServiceResponse& response) {
                      if (response.succeeded()) ui::StatusHUD::showSuccessWithStatus("分享成功！");
                      else ui::StatusHUD::showErrorWithStatus("分享失败！");
                      // Called after the status text, on success or failure.
                      if (callback) callback(response);
                  });
}
