/*
 * Carries one share from the picker to its result. `open` stores the question and shows the picker
 * with this object as its delegate, and the picker's choice comes back as `shareWithType` or
 * `shareClose`, each of which first takes the picker down. `shareWithType` builds the content from
 * the stored question and posts it through the share service, whose reply arrives at `shareEnded`.
 * Every way out goes through `tellHost`, which reaches the host only while it is still alive.
 */
#include "questions/toolbar/YVQuestionShare.h"

#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/QXUMSocialProxy.h"
#include "core/TextFields.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/ShareService.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr long kSina = 3;

}  // namespace

// Each stem part overwrites the text or the picture address, so the last stem part of each kind
// wins; null and non-stem parts are skipped. Example: homeUrl "H/" and question id "42" give the
// link "H/question/42", and with no stem text that link is also the text.
YVQuestionShare::Content YVQuestionShare::contentOf(const YVXingCeDetail& question, const std::string& homeUrl) {
    Content content;
    content.title = textfields::textOrEmpty(question.categoryAllName);
    for (const auto& part : question.questionTitleAnswers) {
        if (!part || !part->isStem()) continue;
        (part->isText() ? content.stemText : content.pictureAddress) = textfields::textOrEmpty(part->content);
    }
    content.link = homeUrl + "question/" + textfields::textOrEmpty(question.questionId);
    content.text = content.stemText.empty() ? content.link : content.stemText;
    return content;
}

// An empty address means the question has no stem picture, so the bundled icon is used; otherwise
// the picture comes from the image cache.
ui::ImagePtr YVQuestionShare::pictureFor(const Content& content) {
    if (content.pictureAddress.empty()) return ui::Image::imageNamed(kShareIcon);
    return QXSimpleAPI::fetchCacheImageWithUrl(content.pictureAddress, {});
}

YVQuestionShare::YVQuestionShare(Screen screen, std::weak_ptr<YVQuestionShareHost> host)
    : screen_(screen), host_(std::move(host)) {}

// A picker still on the window is taken off when this share goes.
YVQuestionShare::~YVQuestionShare() {
    if (shareView) shareView->removeFromSuperview();
}

void YVQuestionShare::open(YVXingCeDetailPtr question) {
    // An earlier picker comes off first, so a second opening never leaves two pickers on the
    // window.
    removePicker();
    question_ = std::move(question);
    shareView = YVShareView::showOnWindow(self<YVQuestionShare>());
    // Without a window nothing shows, so the host is told here; otherwise the opening would never
    // end.
    if (!shareView) tellHost();
}

void YVQuestionShare::shareWithType(long type) {
    removePicker();
    const std::string platform = QXUMSocialProxy::platformNameForShareType(type);
    // An unknown type or a missing question ends the share here, and the host is still told.
    if (platform.empty() || !question_) {
        tellHost();
        return;
    }
    const Content content = contentOf(*question_, QXSystemConfig::sharedQXSystemConfig()->HomeUrl());
    auto& service = services::ShareService::shared();
    std::string text = content.text;
    // Sina gets the link as its text and no link data; every other platform gets the stem text (or
    // the link) plus the link and title as link data.
    if (type == kSina) text = content.link;
    else service.setLinkData(platform, {content.link, content.title});
    // A host that is already gone gives no presenting screen, but the post still goes ahead.
    auto host = host_.lock();
    service.postSNS(platform, text, pictureFor(content), host ? host->sharePresentingScreen() : nullptr,
                    fnd::bindToOwner<const services::ServiceResponse&>(this, &YVQuestionShare::shareEnded));
}

void YVQuestionShare::shareClose() {
    removePicker();
    tellHost();
}

void YVQuestionShare::removePicker() {
    if (!shareView) return;
    shareView->removeFromSuperview();
    shareView = nullptr;
}

// The host hears first, so a timed screen restarts its clock before the result text shows.
void YVQuestionShare::shareEnded(const services::ServiceResponse& response) {
    tellHost();
    showResult(response.responseCode);
}

void YVQuestionShare::tellHost() {
    if (auto host = host_.lock()) host->questionShareDidEnd();
}

void YVQuestionShare::showResult(int responseCode) {
    // Success is checked first on every screen; only the timed screens reach the separate cancel
    // branch.
    if (responseCode == services::kResponseSuccess) {
        ui::StatusHUD::showSuccessWithStatus("分享成功！");
    } else if (screen_ == Screen::Practice) {
        // The person has just come back from the platform's application;
        // the failure shows a moment later, without holding the UI thread.
        fnd::dispatchAfter(kPracticeFailureDelay, this, [] { ui::StatusHUD::showErrorWithStatus("分享失败！"); });
    } else if (responseCode == services::kResponseCancel) {
        ui::StatusHUD::showSuccessWithStatus("分享取消！");
    } else {
        ui::StatusHUD::showErrorWithStatus("分享失败！");
    }
}
