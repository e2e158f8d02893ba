/*
 * Reads a favourite lesson or question and pushes its page, or pushes a video page at once. ask
 * blocks a second request through opening_, keeps the id and sends; the reply goes to
 * lessonArrived or questionArrived. Each of these first calls settle, which clears the guard, runs
 * onAnswer and reports any failure, then builds the page and calls push. push dismisses the
 * progress view and pushes on the origin controller if it still exists.
 */
#include "records/YVFavouriteOpener.h"

#include "core/QXJsonModel.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/VideoDetailPage.h"
#include "platform/foundation/Object.h"
#include "platform/ui/StatusHUD.h"
#include "questions/records/YVXingCeDetail.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVKaoDianJiangjie.h"

void YVFavouriteOpener::openLesson(const std::string& favouriteId) {
    ask("resolve/get", favouriteId, &YVFavouriteOpener::lessonArrived);
}

void YVFavouriteOpener::openQuestion(const std::string& favouriteId) {
    ask("question/getQByROrN", favouriteId, &YVFavouriteOpener::questionArrived);
}

void YVFavouriteOpener::openVideo(const std::string& videoId) {
    // The model and the page are both made by name; if either cannot be made, or the screen is not
    // a video page, the tap does nothing.
    auto model = fnd::ClassRegistry::shared().createAs<QXJsonModel>("QXVideoModel");
    auto screen = screens::instantiate("QXVideo", "QXVideo_DetailViewController");
    auto page = dynamic_cast<VideoDetailPage*>(screen.get());
    if (!model || !page) return;
    model->initWithDictionary(fnd::Value(fnd::Dictionary{{"videoId", videoId}}));
    page->setVideoModel(model);
    screen->fd_prefersNavigationBarHidden = true;
    push(screen);
}

void YVFavouriteOpener::ask(const char* path, const std::string& favouriteId,
                            void (YVFavouriteOpener::*arrived)(const ServerAnswer&)) {
    // A tap while a read is out is dropped; only settle clears the flag.
    if (opening_) return;
    opening_ = true;
    favouriteId_ = favouriteId;
    if (feedback_ == Feedback::Progress) ui::StatusHUD::showWithStatus(kLoadingText, ui::StatusHUD::MaskType::Clear);
    ServerRequest{path, fnd::Value(fnd::Dictionary{{"reqId", favouriteId}, {"reqType", "1"}}),
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Dictionary}
        .send(this, arrived);
}

// Whether the answer holds the record; if not, shows the server's refusal, or a failure where progress is shown.
bool YVFavouriteOpener::settle(const ServerAnswer& answer) {
    // Cleared before anything else, so that a refusal or a failure leaves the opener usable again.
    opening_ = false;
    if (onAnswer) onAnswer();
    if (answer) return true;
    if (answer.error().refused()) {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        if (onRefused) onRefused();
    } else if (feedback_ == Feedback::Progress) {
        // Silent: the request's own log line is all a failure leaves.
        ui::StatusHUD::showErrorWithStatus(kFailedText);
    }
    return false;
}

void YVFavouriteOpener::lessonArrived(const ServerAnswer& answer) {
    if (!settle(answer)) return;
    auto detail = YVKaoDianJiangjie::withDict(answer->data());
    auto page = screens::instantiate<YVFuXiJiangjieViewController>("Main", "YVFuXiJiangjieViewController");
    if (!page) return;
    // The lesson page gets the favourite record's id, kept by ask, as its resolve id.
    page->setResolveId(favouriteId_);
    page->setReqType("1");
    page->setDetail(detail);
    page->setTitleName(textfields::textOrEmpty(detail->name));
    push(page);
}

void YVFavouriteOpener::questionArrived(const ServerAnswer& answer) {
    if (!settle(answer)) return;
    auto page = screens::instantiate<YVFuXiNoteDetailViewController>("Main", "YVFuXiNoteDetailViewController");
    if (!page) return;
    page->setReqType("1");
    page->setTitleName(kQuestionTitle);
    page->setDetail(YVXingCeDetail::withDict(answer->data()));
    push(page);
}

void YVFavouriteOpener::push(const std::shared_ptr<ui::ViewController>& page) {
    // On success the progress view shown in ask is dismissed only here, just before the page goes
    // on.
    if (feedback_ == Feedback::Progress) ui::StatusHUD::dismiss();
    if (auto from = from_.lock()) screens::push(*from, page, true);
}
