/*
 * Builds the share content for a lesson or a question, and drives the share picker and the post.
 * `open` stores the content and shows the picker with this object as its delegate. `shareWithType`
 * and `shareClose` remove the picker before anything else. `shareWithType` then posts through the
 * share service, looking up the presenter at that moment. The result callback is bound to this
 * object and reports through the HUD. The destructor removes a picker that is still showing.
 */
#include "records/YVRecordShare.h"

#include "core/QXUMSocialProxy.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/services/ShareService.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "questions/toolbar/YVQuestionShare.h"

namespace {

// The picker's type for Sina Weibo, whose post uses its own text and sets no link data.
constexpr long kSina = 3;

}  // namespace

YVRecordShare::Content YVRecordShare::lessonContent(const std::string& lessonId, const std::string& name,
                                                    const std::string& homeUrl) {
    Content content;
    content.title = kLessonTitle;
    // A `homeUrl` ending in "/" and lesson id "42" give `homeUrl` + "resolve/42".
    content.link = homeUrl + fnd::format("resolve/%@", lessonId);
    content.text = fnd::format("QuorexDurel免费讲解行测考点，我觉得“%@”讲解不错，你也去看看吧！", name);
    // The link is appended with no separator.
    content.sinaText = content.text + content.link;
    content.picture = ui::Image::imageNamed(kShareIcon);
    return content;
}

YVRecordShare::Content YVRecordShare::questionContent(const YVXingCeDetail& question, const std::string& homeUrl) {
    const YVQuestionShare::Content shared = YVQuestionShare::contentOf(question, homeUrl);
    Content content;
    content.title = shared.title;
    content.link = shared.link;
    content.text = shared.text;
    // Unlike a lesson, a question's Sina post carries only the link.
    content.sinaText = shared.link;
    content.picture = YVQuestionShare::pictureFor(shared);
    return content;
}

YVRecordShare::YVRecordShare(std::weak_ptr<ui::ViewController> presenter) : presenter_(std::move(presenter)) {}

YVRecordShare::~YVRecordShare() {
    // Keeps a picker from staying on the window after its delegate is gone.
    if (shareView) shareView->removeFromSuperview();
}

void YVRecordShare::open(Content content) {
    // Only one picker from this share shows at a time.
    removePicker();
    content_ = std::move(content);
    // Without a window this is null, and `isPickerOpen` then reports false.
    shareView = YVShareView::showOnWindow(self<YVRecordShare>());
}

void YVRecordShare::shareWithType(long type) {
    // The picker goes even when the type turns out to be unknown.
    removePicker();
    const std::string platform = QXUMSocialProxy::platformNameForShareType(type);
    // An empty platform name means the type is not a platform, and nothing is posted.
    if (platform.empty()) return;
    auto& service = services::ShareService::shared();
    const bool sina = type == kSina;
    if (!sina) service.setLinkData(platform, {content_.link, content_.title});
    // If the share object is gone when the service answers, the owner binding drops the result and
    // no message shows.
    service.postSNS(platform, sina ? content_.sinaText : content_.text, content_.picture, presenter_.lock(),
                    fnd::bindToOwner<const services::ServiceResponse&>(
                        this, [this, sina](const services::ServiceResponse& response) { showResult(sina, response); }));
}

void YVRecordShare::shareClose() { removePicker(); }

void YVRecordShare::removePicker() {
    if (!shareView) return;
    shareView->removeFromSuperview();
    shareView = nullptr;
}

void YVRecordShare::showResult(bool sina, const services::ServiceResponse& response) {
    if (response.responseCode == services::kResponseSuccess) {
        ui::StatusHUD::showSuccessWithStatus("分享成功！");
    } else if (response.responseCode == services::kResponseCancel && !(sina && sinaCancelIsFailure)) {
        ui::StatusHUD::showSuccessWithStatus("分享取消！");
    } else {
        ui::StatusHUD::showErrorWithStatus("分享失败！");
    }
}
