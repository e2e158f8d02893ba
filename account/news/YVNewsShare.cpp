/*
 * Builds the share text and the article's address from the configured home URL, then picks the
 * platform for a share type. It posts through the shared share service and shows the outcome in
 * the status HUD.
 */
#include "account/news/YVNewsShare.h"

#include "core/QXSystemConfig.h"
#include "core/QXUMSocialProxy.h"
#include "platform/foundation/Format.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"

namespace {

constexpr long kSina = 3;
constexpr const char* kLinkTitle = "QuorexDurel";

}  // namespace

std::string YVNewsShare::textOf(const std::string& newsTitle, const std::string& screenName) {
    return fnd::format("%@ 分享自:QuorexDurel_%@", newsTitle, screenName);
}

std::string YVNewsShare::addressOf(const std::string& homeUrl, const std::string& newsId) {
    return fnd::format("%@news/%@", homeUrl, newsId);
}

std::optional<YVNewsShare::Post> YVNewsShare::postFor(long type, const std::string& text, const std::string& address) {
    std::string platform = QXUMSocialProxy::platformNameForShareType(type);
    // A type for which the social proxy names no platform posts nothing.
    if (platform.empty()) return std::nullopt;
    // The Sina type takes the address inside the content and gets no link data. Every other
    // platform gets the bare text, with the address set as link data before posting.
    if (type == kSina) return Post{platform, fnd::format("%@%@", text, address), false};
    return Post{platform, text, true};
}

// Any code other than success or cancel shows as a failure.
void YVNewsShare::showResult(int responseCode) {
    if (responseCode == services::kResponseSuccess) ui::StatusHUD::showSuccessWithStatus("分享成功！");
    else if (responseCode == services::kResponseCancel) ui::StatusHUD::showSuccessWithStatus("分享取消！");
    else ui::StatusHUD::showErrorWithStatus("分享失败！");
}

void YVNewsShare::share(long type, const std::string& newsTitle, const std::string& screenName,
                        const std::string& newsId, const fnd::ObjectPtr& presenter, Sina sina) {
    std::string address = addressOf(QXSystemConfig::sharedQXSystemConfig()->HomeUrl(), newsId);
    auto post = postFor(type, textOf(newsTitle, screenName), address);
    if (!post) return;
    auto& service = services::ShareService::shared();
    if (post->withLink) service.setLinkData(post->platform, {address, kLinkTitle});
    service.postSNS(
        post->platform, post->content, ui::Image::imageNamed("shareIcon.png"), presenter,
        [quiet = type == kSina && sina == Sina::OnlySuccessShown](const services::ServiceResponse& response) {
            if (quiet && response.responseCode != services::kResponseSuccess) return;
            showResult(response.responseCode);
        });
}
