#include "records/YVNotesViewController.h"

#include <cmath>

#include "core/ServerRequest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVNoteEditingRules.h"
#include "records/YVStudyRecordOpener.h"

QD_REGISTER_UI_CLASS(YVNotesViewController);

using Rules = YVNoteEditingRules;
using Opener = YVStudyRecordOpener;

void YVNotesViewController::outlets(ui::OutletTable<YVNotesViewController>& table) {
    table.outlet("textView", &YVNotesViewController::textView);
    table.outlet("wordNumLable", &YVNotesViewController::wordNumLable);
    table.action("submit:", &YVNotesViewController::submit);
}

void YVNotesViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = isCorr ? "纠错" : "笔记";
    if (auto text = textView.lock()) {
        text->setPlaceholder("请输入");
        text->delegate = self<YVNotesViewController>();
        if (!noteString.empty()) text->setText(noteString);
    }
    noteID = Rules::existingNoteId(noteID);
    // A keyboard already up (the opener's field) announces nothing more.
    if (ui::Keyboard::isVisible()) keyBoardHeight = static_cast<int>(ui::Keyboard::shownFrame().height());
    auto& center = fnd::NotificationCenter::defaultCenter();
    auto me = self<YVNotesViewController>();
    center.addObserver(me, ui::Keyboard::kWillShowNotification, &YVNotesViewController::keyboardWillShow);
    center.addObserver(me, ui::Keyboard::kWillHideNotification, &YVNotesViewController::keyboardWillHide);
}

void YVNotesViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    showCounter();
    if (std::string page = analyticsPageName(); !page.empty())
        services::AnalyticsService::shared().beginLogPageView(page);
}

void YVNotesViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
    for (const char* page : kPageNames) services::AnalyticsService::shared().endLogPageView(page);
}

std::string YVNotesViewController::analyticsPageName() const {
    auto opener = Opener::analyticsOpener(*this);
    if (!opener) return {};
    switch (*opener) {
    case Opener::Kind::Lianxi: return isCorr ? "excercise_Correct" : "exercise_Note";
    case Opener::Kind::Chengji:
        if (isKaoShi()) return isCorr ? "ExamReport_Correct" : "ExamReport_Note";
        return isCorr ? "testReport_Correct" : "testReport_Note";
    case Opener::Kind::Jiexi: return isCorr ? "Resolution_Correct" : "Resolution_Note";
    case Opener::Kind::Ceshi: return isCorr ? "test_Correct" : "";
    case Opener::Kind::Kaoshi: return isCorr ? "Exam_Correct" : "";
    default: return {};
    }
}

void YVNotesViewController::showCounter() {
    auto text = textView.lock();
    if (auto counter = wordNumLable.lock()) counter->setText(Rules::counterText(text ? text->text() : std::string()));
}

void YVNotesViewController::keyboardWillShow(const fnd::Notification& notification) {
    ui::Rect frame = ui::Keyboard::rectFromValue(notification.userInfo[ui::Keyboard::kFrameEndUserInfoKey]);
    keyBoardHeight = static_cast<int>(std::trunc(frame.height()));
    fnd::logDebug("键盘高度是  %d", keyBoardHeight);
    fnd::logDebug("键盘宽度是  %d", static_cast<int>(std::trunc(frame.width())));
    // The keyboard may come after the text view began editing: make room now.
    if (auto text = textView.lock(); text && text->isEditing()) textViewDidBeginEditing(text);
}

void YVNotesViewController::keyboardWillHide(const fnd::Notification&) {}

void YVNotesViewController::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& text) {
    ui::Rect bounds = view()->bounds();
    text->setFrame({0, kTextTop, bounds.width(), bounds.height() - keyBoardHeight - kTextTop});
}

void YVNotesViewController::textViewDidEndEditing(const std::shared_ptr<ui::TextView>& text) {
    ui::Rect bounds = view()->bounds();
    text->setFrame({0, kTextTop, bounds.width(), bounds.height() - kTextTop});
}

bool YVNotesViewController::textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& text,
                                                                             ui::Range range,
                                                                             const std::string& replacement) {
    switch (Rules::judge(text->primaryLanguage, text->text(), range, replacement)) {
    case Rules::Edit::RefuseEmoji:
        ui::StatusHUD::showErrorWithStatus(Rules::kEmojiMessage);
        text->resignFirstResponder();
        return false;
    case Rules::Edit::Refuse: return false;
    case Rules::Edit::CloseKeyboard: text->resignFirstResponder(); return false;
    case Rules::Edit::Accept: return true;
    }
    return false;
}

void YVNotesViewController::textViewDidChange(const std::shared_ptr<ui::TextView>&) { showCounter(); }

void YVNotesViewController::submit(const fnd::ObjectPtr&) {
    auto text = textView.lock();
    // A second tap while the first save is out would save twice.
    if (!text || saving_) return;
    text->setText(fnd::text::removingEmoji(text->text()));
    showCounter();
    if (auto refusal = Rules::refusal(text->text())) {
        ui::StatusHUD::showErrorWithStatus(*refusal);
        return;
    }
    Rules::Save save{isCorr, type, questionId, moduleId, noteID, choice};
    saving_ = true;
    // Without a mask: the candidate may go back while a slow save is out (up to the 60 s time-out).
    ui::StatusHUD::showWithStatus(Rules::kSavingMessage, ui::StatusHUD::MaskType::None);
    // The editor stays alive until the reply: a late one still refreshes the opener.
    auto me = self<YVNotesViewController>();
    ServerRequest{Rules::path(save), fnd::Value(Rules::parameters(save, text->text())), ServerRequest::Road::OldStyle}
        .send(
            ServerRequest::answeredEvenIfLost([me, sent = text->text(), ticket = saves().sending(savedItem())](
                                                  const ServerAnswer& answer) { me->answered(answer, sent, ticket); }));
}

ReadingOrder& YVNotesViewController::saves() {
    static ReadingOrder order;
    return order;
}

std::string YVNotesViewController::savedItem() const {
    return std::string(Rules::isLesson(type) ? "lesson " : "question ") + questionId;
}

void YVNotesViewController::answered(const ServerAnswer& answer, const std::string& sentText,
                                     const ReadingOrder::Ticket& save) {
    saving_ = false;
    // What the save left goes to the opener however it ended: an accepted
    // note shows as sent, a refused one (its record perhaps stale: a note
    // deleted elsewhere) is read again, and one without a reply is read
    // before the next edit. An error report changes nothing on the item.
    // An accepted save answered after a newer save of the note was taken is
    // older than what the server holds: the opener keeps the newer note.
    if (!isCorr) {
        auto change = YVStudyRecordChange::ofNote(answer, sentText, noteID);
        if (change && (!change->accepted() || saves().take(save))) {
            Opener::refreshFirst(*this, Opener::kNoteOrder, questionId, *change);
        }
    }
    if (answer) {
        accepted();
    } else if (hasReply(answer)) {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    } else {
        // No reply: said as a refusal is, the text kept for another try.
        fnd::logWarning("Error: %@", answer.error().textOr(""));
        ui::StatusHUD::showErrorWithStatus(Rules::kFailedMessage);
    }
}

void YVNotesViewController::accepted() {
    ui::StatusHUD::showSuccessWithStatus(Rules::kSavedMessage);
    if (callback) callback();
    // Only while the editor is on top: a reply after the user left pops nothing else.
    auto navigation = navigationController();
    if (navigation && navigation->topViewController().get() == this) (void)navigation->popViewControllerAnimated(true);
}
