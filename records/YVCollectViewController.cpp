/*
 * Drives the favourite-folder chooser. viewDidLoad wires the table and the name field, starts the
 * first reading and a session watch that reads again. Each reading takes a ReadingOrder ticket,
 * and foldersArrived applies a reply only while its ticket is still current. Creating a folder
 * (ok, then created) marks a change on the reading order before reading again. Filing (bottom_ok,
 * then filed) tells the opener, runs the callback and pops. creating_ and filing_ block a second
 * send until the reply, which both requests hold the chooser for.
 */
#include "records/YVCollectViewController.h"

#include "core/ServerRequest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "records/YVFolderNameRules.h"
#include "records/YVNoteEditingRules.h"
#include "records/YVStudyRecordOpener.h"
#include "shell/YVCellChooseTableViewCell.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVCollectViewController);

using Names = YVFolderNameRules;
using Opener = YVStudyRecordOpener;

void YVCollectViewController::outlets(ui::OutletTable<YVCollectViewController>& table) {
    table.outlet("collectView", &YVCollectViewController::collectView);
    table.outlet("table", &YVCollectViewController::table);
    table.outlet("newcollect_view", &YVCollectViewController::newcollect_view);
    table.outlet("newcollTF", &YVCollectViewController::newcollTF);
    table.outlet("quxiaoBtn", &YVCollectViewController::quxiaoBtn);
    table.outlet("okBtn", &YVCollectViewController::okBtn);
    table.outlet("coll_control", &YVCollectViewController::coll_control);
    table.action("newcollect_controlClick:", &YVCollectViewController::newcollect_controlClick);
    table.action("coll_controlClick:", &YVCollectViewController::coll_controlClick);
    table.action("cancel:", &YVCollectViewController::cancel);
    table.action("ok:", &YVCollectViewController::ok);
    table.action("bottom_cancel:", &YVCollectViewController::bottom_cancel);
    table.action("bottom_ok:", &YVCollectViewController::bottom_ok);
}

void YVCollectViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = "收藏";
    const ui::Color theme = BgColor::hexStringToColor("#23ACC4");
    // Both panel buttons take the theme colour in their normal state; a button not bound from the
    // scene is skipped.
    for (const auto& weak : {quxiaoBtn, okBtn}) {
        if (auto button = weak.lock()) button->setTitleColor(theme, ui::ControlState::Normal);
    }
    if (auto field = newcollTF.lock()) field->delegate = self<YVCollectViewController>();
    if (auto tableView = table.lock()) {
        tableView->rowHeight = kRowHeight;
        // The chooser serves the table itself; its rows come from folders_.
        tableView->setDataSource(self<ui::TableViewDataSource>());
        tableView->setDelegate(self<ui::TableViewDelegate>());
    }
    // Reset before any reading, so the rows shown before the first reply are those of a fresh
    // list.
    folders_ = YVFolderList();
    // Nothing writes "ChooseCollectFile": the list is fetched on every open.
    fnd::Value onlyDefault = fnd::UserDefaults::standard().objectForKey("ChooseCollectFile");
    // A missing value or 1 starts the reading; any other stored number would leave the fresh list
    // unread.
    if (onlyDefault.isNil() || onlyDefault.integerValue() == 1) fetchFolders();
    // Held in rereads_ so the watch lives as long as the chooser; fetchFolders is bound to this
    // owner.
    rereads_ = SessionReader::watch(self<YVCollectViewController>(),
                                    fnd::bindToOwner<>(this, &YVCollectViewController::fetchFolders));
}

void YVCollectViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (std::string page = analyticsPageName(); !page.empty())
        services::AnalyticsService::shared().beginLogPageView(page);
}

void YVCollectViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // All six names are ended, so whichever one viewWillAppear began is closed without working it
    // out again.
    for (const char* page : kPageNames) services::AnalyticsService::shared().endLogPageView(page);
}

std::string YVCollectViewController::analyticsPageName() const {
    auto opener = Opener::analyticsOpener(*this);
    if (!opener) return {};
    switch (*opener) {
    case Opener::Kind::Lianxi: return "excercise_Collect";
    // A report page is named by isKaoShi: the exam report or the test report.
    case Opener::Kind::Chengji: return isKaoShi ? "ExamReport_Collect" : "testReport_Collect";
    case Opener::Kind::Jiexi: return "Resolution_Collect";
    case Opener::Kind::Ceshi: return "test_Collect";
    case Opener::Kind::Kaoshi: return "Exam_Collect";
    default: return {};
    }
}

// --- the folder list

void YVCollectViewController::fetchFolders() {
    // Each reading takes a ticket for the whole list; foldersArrived hands it back to learn
    // whether the reply is still current.
    auto ticket = readings_.sending(kAllFolders);
    ServerRequest{"favorite/listFavo", fnd::Value(fnd::Dictionary{}), ServerRequest::Road::OldStyle}.send(
        this, [this, ticket](const ServerAnswer& answer) { foldersArrived(ticket, answer); });
}

void YVCollectViewController::foldersArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer) {
    // A failed request is only logged; the list shown stays as it was.
    if (!hasReply(answer)) {
        fnd::logWarning("Error: %@", answer.error().textOr(""));
        return;
    }
    // Sent before a folder made since, or older than the list shown: it
    // would take away a folder that is there, and the pick with it.
    if (!readings_.take(ticket)) return;
    // Whatever the code, the list is what "data" holds.
    folders_.replaceServerFolders(replyOf(answer).safeObjectForKey("data"));
    if (auto tableView = table.lock()) tableView->reloadData();
}

ui::TableViewCellPtr YVCollectViewController::cellAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) {
    // For example, the third row has row 2 and is drawn checked when folders_.row() is also 2.
    const auto row = static_cast<std::size_t>(rowAt(at));
    auto cell = YVCellChooseTableViewCell::choiceRow(
        tableView, {{15, 16, 18, 18}, {44, 0, 160, kRowHeight}, folders_.nameAt(row), row == folders_.row(), true});
    cell->accessibilityIdentifier = "folder." + std::to_string(row);
    return cell;
}

void YVCollectViewController::tappedAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) {
    // The check mark, not the selection highlight, shows the pick, so the row is deselected and
    // the table redrawn.
    tableView->deselectRowAtIndexPath(at, true);
    folders_.pick(static_cast<std::size_t>(rowAt(at)));
    tableView->reloadData();
}

// --- the new-folder panel

void YVCollectViewController::showPanel(bool shown) {
    if (auto panel = newcollect_view.lock()) panel->setHidden(!shown);
}

void YVCollectViewController::newcollect_controlClick(const fnd::ObjectPtr&) { showPanel(true); }

void YVCollectViewController::coll_controlClick(const fnd::ObjectPtr&) {
    // Ending editing on the key window drops the keyboard of whichever field has it, which runs
    // that field's end-editing callbacks.
    if (auto app = ui::Application::sharedApplication(); app && app->keyWindow()) app->keyWindow()->endEditing(true);
}

void YVCollectViewController::cancel(const fnd::ObjectPtr&) {
    if (auto field = newcollTF.lock()) field->resignFirstResponder();
    // Resigning first makes the field's end callbacks return the box to kPanelTop before the panel
    // hides.
    showPanel(false);
}

void YVCollectViewController::movePanel(double top) {
    auto box = collectView.lock();
    if (!box) return;
    // Only the vertical origin changes; x, width and height are kept from the current frame.
    ui::View::animateWithDuration(kPanelMove, [box, top] {
        ui::Rect frame = box->frame();
        frame.origin.y = top;
        box->setFrame(frame);
    });
}

void YVCollectViewController::textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>&) {
    auto box = collectView.lock();
    // For example, in a view 667 high with a box 200 high, the box top goes to 667 - (200 + 266) =
    // 201.
    if (box) movePanel(view()->bounds().height() - (box->frame().height() + kKeyboardRoom));
}

bool YVCollectViewController::textFieldShouldEndEditing(const std::shared_ptr<ui::TextField>&) {
    movePanel(kPanelTop);
    return true;
}

void YVCollectViewController::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
    // A forced end (the background control, a refused name) asks no question first.
    auto box = collectView.lock();
    // Moved only while still raised, so an end that already went through textFieldShouldEndEditing
    // does not animate a second time.
    if (box && box->frame().origin.y != kPanelTop) movePanel(kPanelTop);
}

bool YVCollectViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>& field) {
    field->resignFirstResponder();
    return true;
}

bool YVCollectViewController::textField_shouldChangeCharactersInRange_replacementString(
    const std::shared_ptr<ui::TextField>& field, ui::Range range, const std::string& string) {
    // The name rules see the current text, the range being replaced and the new text, together
    // with the field's input language.
    switch (Names::judge(field->primaryLanguage, field->text(), range, string)) {
    case Names::Edit::RefuseEmoji:
        ui::StatusHUD::showErrorWithStatus(Names::kEmojiMessage);
        field->resignFirstResponder();
        return false;
    case Names::Edit::RefuseTooLong:
        ui::StatusHUD::showErrorWithStatus(Names::kTooLongMessage);
        // Ends editing on the whole view rather than only resigning the field; either way the
        // panel goes back down.
        view()->endEditing(true);
        return false;
    case Names::Edit::Accept: return true;
    }
    return false;
}

void YVCollectViewController::ok(const fnd::ObjectPtr&) {
    auto field = newcollTF.lock();
    // A second "确定" while the first is out would create the folder twice.
    if (!field || creating_) return;
    // Emoji are stripped from the name shown before it is checked, so they never reach the
    // request.
    field->setText(fnd::text::removingEmoji(field->text()));
    if (auto refusal = Names::refusal(field->text())) {
        ui::StatusHUD::showErrorWithStatus(*refusal);
        return;
    }
    ui::StatusHUD::showWithStatus(Names::kCreatingMessage, ui::StatusHUD::MaskType::Clear);
    creating_ = true;
    // Kept until the reply, so that the progress view always gives way to its outcome.
    auto me = self<YVCollectViewController>();
    ServerRequest{"favorite/addFavo", fnd::Value(fnd::Dictionary{{"name", field->text()}}),
                  ServerRequest::Road::OldStyle}
        .send(ServerRequest::answeredEvenIfLost([me](const ServerAnswer& answer) { me->created(answer); }));
}

void YVCollectViewController::created(const ServerAnswer& answer) {
    creating_ = false;
    // A successful reply, a refused reply and no reply at all each show their own message.
    if (answer) {
        ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
        if (auto field = newcollTF.lock()) field->resignFirstResponder();
        showPanel(false);
        // Marks the list as changed before reading again, so a reading sent before the new folder
        // is dropped and the new one is kept.
        readings_.changeAnswered(kAllFolders);
        fetchFolders();
    } else if (hasReply(answer)) {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    } else {
        ui::StatusHUD::showErrorWithStatus(Names::kFailedMessage);
    }
}

// --- leaving

void YVCollectViewController::bottom_cancel(const fnd::ObjectPtr&) {
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}

void YVCollectViewController::bottom_ok(const fnd::ObjectPtr&) {
    // A second tap while the first filing is out would be refused as a second favourite.
    if (filing_) return;
    // The id is read at tap time, so the folder picked last is the one filed in.
    favoriteId = folders_.pickedId();
    fnd::Dictionary parameters{{"typ", typ}};
    // YVNoteEditingRules decides by typ whether the id goes out as resolveId or questionId.
    parameters.set(YVNoteEditingRules::isLesson(typ) ? "resolveId" : "questionId", questionId);
    parameters.set("moduleId", moduleId);
    parameters.set("favoriteId", favoriteId);
    filing_ = true;
    // Kept until the reply: a filing answered after the user left still refreshes the opener.
    auto me = self<YVCollectViewController>();
    ServerRequest{"remember/addOrCancelReme", fnd::Value(std::move(parameters)), ServerRequest::Road::OldStyle}.send(
        ServerRequest::answeredEvenIfLost([me](const ServerAnswer& answer) { me->filed(answer); }));
}

void YVCollectViewController::filed(const ServerAnswer& answer) {
    filing_ = false;
    // The opener hears what the filing left however it ended: filed under
    // the answer's id; refused ("该题已收藏": its star was stale) and read
    // again; or, without a reply, read before the next tap.
    if (auto change = YVStudyRecordChange::ofFavourite(answer, false)) {
        // The opener hears only when ofFavourite gives a change; the id passed is questionId for
        // questions and lessons alike.
        Opener::refreshFirst(*this, Opener::kFilingOrder, questionId, *change);
    }
    if (!answer) {
        if (hasReply(answer)) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        else fnd::logWarning("Error: %@", answer.error().textOr(""));
        return;
    }
    // The callback after the opener: the mediators' callbacks expect nothing else.
    if (callback) callback();
    auto navigation = navigationController();
    // Pops only if the chooser is still on top; a reply that comes after the user went back or
    // moved on leaves the stack alone.
    if (navigation && navigation->topViewController().get() == this) (void)navigation->popViewControllerAnimated(true);
}
