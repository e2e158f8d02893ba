/*
 * Runs the comment editor. On load it sets the placeholder and counter, takes the height of a
 * keyboard already shown, and watches keyboard notifications. While editing, the text view shrinks
 * to end above the keyboard, and it refills the screen when editing ends. Each change refreshes
 * the counter, and edits that YVCommentRules::editTypesEmoji flags are refused. Submitting strips
 * emoji, checks the text against the rules and posts it only while no earlier post is out. `sent`
 * reports the answer and, on success, calls `commented` and pops the editor.
 */
#include "account/news/YVWritePinglunViewController.h"

#include <cmath>

#include "core/ServerRequest.h"
#include "account/news/YVCommentRules.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVWritePinglunViewController);

void YVWritePinglunViewController::outlets(ui::OutletTable<YVWritePinglunViewController>& table) {
    table.outlet("textView", &YVWritePinglunViewController::textView);
    table.outlet("wordNumLable", &YVWritePinglunViewController::wordNumLable);
    table.action("submit:", &YVWritePinglunViewController::submit);
}

void YVWritePinglunViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = "写评论";
    if (auto text = textView.lock()) {
        text->setPlaceholder("请输入...");
        text->delegate = self<YVWritePinglunViewController>();
    }
    if (auto counter = wordNumLable.lock()) counter->setText(YVCommentRules::counterText(""));
    // A keyboard already up (another screen's field) announces nothing more.
    if (ui::Keyboard::isVisible()) keyBoardHeight = static_cast<int>(ui::Keyboard::shownFrame().height());
    auto& center = fnd::NotificationCenter::defaultCenter();
    auto me = self<YVWritePinglunViewController>();
    // These observers are removed again in viewWillDisappear.
    center.addObserver(me, ui::Keyboard::kWillShowNotification, &YVWritePinglunViewController::keyboardWillShow);
    center.addObserver(me, ui::Keyboard::kWillHideNotification, &YVWritePinglunViewController::keyboardWillHide);
}

void YVWritePinglunViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // This page view is ended in viewWillDisappear, so the log brackets the time the editor is on
    // screen.
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVWritePinglunViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    fnd::NotificationCenter::defaultCenter().removeObserver(self<YVWritePinglunViewController>().get());
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVWritePinglunViewController::keyboardWillShow(const fnd::Notification& notification) {
    ui::Rect frame = ui::Keyboard::rectFromValue(notification.userInfo[ui::Keyboard::kFrameEndUserInfoKey]);
    // The height is truncated to whole points, so a keyboard 216.5 tall gives 216.
    keyBoardHeight = static_cast<int>(std::trunc(frame.height()));
    // The keyboard may come after the text view began editing: make room now.
    if (auto text = textView.lock(); text && text->isEditing()) textViewDidBeginEditing(text);
}

// Nothing is needed here, because textViewDidEndEditing restores the full height.
void YVWritePinglunViewController::keyboardWillHide(const fnd::Notification&) {}

void YVWritePinglunViewController::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& text) {
    ui::Rect bounds = view()->bounds();
    // Example: in a view 568 tall with a 216 keyboard, the text view starts at 33 and is 568 - 216
    // - 33 = 319 tall.
    text->setFrame({0, kTextTop, bounds.width(), bounds.height() - keyBoardHeight - kTextTop});
}

void YVWritePinglunViewController::textViewDidEndEditing(const std::shared_ptr<ui::TextView>& text) {
    ui::Rect bounds = view()->bounds();
    // The same view gets 568 - 33 = 535 once editing ends.
    text->setFrame({0, kTextTop, bounds.width(), bounds.height() - kTextTop});
}

void YVWritePinglunViewController::textViewDidChange(const std::shared_ptr<ui::TextView>& text) {
    if (auto counter = wordNumLable.lock()) counter->setText(YVCommentRules::counterText(text->text()));
}

bool YVWritePinglunViewController::textView_shouldChangeTextInRange_replacementText(
    const std::shared_ptr<ui::TextView>& text, ui::Range, const std::string& replacement) {
    // Only edits the rules flag are stopped. Every other edit passes unchanged.
    if (!YVCommentRules::editTypesEmoji(text->primaryLanguage, replacement)) return true;
    ui::StatusHUD::showErrorWithStatus(YVCommentRules::kEmojiMessage);
    text->resignFirstResponder();
    return false;
}

void YVWritePinglunViewController::touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) {
    ui::ViewController::touchesEnded(touches, event);
    auto text = textView.lock();
    // A touch ending on the screen dismisses the keyboard, unless the text view is marked for
    // exclusive touch.
    if (text && !text->exclusiveTouch) text->resignFirstResponder();
}

void YVWritePinglunViewController::submit(const fnd::ObjectPtr&) {
    auto text = textView.lock();
    // A second tap before the first comment's answer would post it again.
    if (!text || sends_.isOut()) return;
    // Emoji are removed and the counter is refreshed before the check, so the text that is checked
    // and sent is the text the view shows.
    text->setText(fnd::text::removingEmoji(text->text()));
    if (auto counter = wordNumLable.lock()) counter->setText(YVCommentRules::counterText(text->text()));
    // A refusal by the rules shows its text and sends nothing, and sends_ is not taken.
    if (auto refusal = YVCommentRules::refusal(text->text())) {
        ui::StatusHUD::showErrorWithStatus(*refusal);
        return;
    }
    fnd::Value parameters(fnd::Dictionary{{"newsCommentText", text->text()}, {"newsInfoId", newsInfoId}});
    // sends_.take() marks a send as out until the landing runs. The answer goes to `sent`, which
    // is bound to this controller.
    ServerRequest{"comment/add", parameters, ServerRequest::Road::OldStyle}.send(
        OneSendAtATime::landing<const ServerAnswer&>(
            sends_.take(), fnd::bindToOwner<const ServerAnswer&>(this, &YVWritePinglunViewController::sent)));
}

void YVWritePinglunViewController::sent(const ServerAnswer& answer) {
    if (answer) {
        // `commented` runs before the pop, so the opener hears of the comment before it shows
        // again.
        if (commented) commented();
        ui::StatusHUD::showSuccessWithStatus(YVCommentRules::kSentMessage);
        if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
        return;
    }
    // A refusal shows the server's text, or the network message if the server gave none. Any other
    // failure shows the network message. Either way the written text is kept.
    if (answer.error().refused()) {
        ui::StatusHUD::showErrorWithStatus(answer.error().textOr(YVCommentRules::kNetworkMessage));
        return;
    }
    ui::StatusHUD::showErrorWithStatus(YVCommentRules::kNetworkMessage);
}
