/*
 * Shows one question on a page of its own, either built at once from a question handed in or
 * fetched by id from "question/getOne", and feeds the shared bottom bar and the share from it.
 * viewDidLoad picks between the two ways; a fetch goes through loadData and questionArrived, which
 * builds only from answers the reading order still takes. Both ways end in createUI, which swaps
 * the old question view for a new one and lights the bar. The "讲解" item is off while a fetch is
 * out and comes back on when a page is built or an answer leaves the shown one in place.
 */
#include "records/YVFuXiNoteDetailViewController.h"

#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TargetAction.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"

QD_REGISTER_UI_CLASS(YVFuXiNoteDetailViewController);

void YVFuXiNoteDetailViewController::viewDidLoad() {
    YVRecordItemScreen::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = titleName;
    navigationItem()->title = titleName;
    // The item starts disabled and is enabled only by createUI or questionArrived, so it is not
    // offered before the page has a question.
    lessonsItem = ui::BarButtonItem::withTitle(
        "讲解", ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, &YVFuXiNoteDetailViewController::lianxi),
                                "lianxi:"));
    lessonsItem->accessibilityIdentifier = "noteDetailLessons";
    lessonsItem->enabled = false;
    navigationItem()->setRightBarButtonItem(lessonsItem);
    placeBarAndShare();
    readsForNewSessions();
    // Without a question handed in, the page is fetched by the `questionId` an opener set, and
    // nothing is built until the answer comes.
    if (!detail) {
        loadData();
        return;
    }
    // Later reloads (after a note or a favourite) ask by the record's id.
    questionId = detailQuestionId();
    createUI();
}

// Any `reqType` whose integer value is 1, such as "1", gives the options page; "0" or "2" give the
// read-only page.
bool YVFuXiNoteDetailViewController::isAnswerable() const { return fnd::Value(reqType).integerValue() == 1; }

std::string YVFuXiNoteDetailViewController::detailQuestionId() const {
    return detail ? textfields::textOrEmpty(detail->questionId) : std::string();
}

// ---- loading -------------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::loadData() {
    // Off while the question is being read, so the lessons of a question about to be replaced are
    // not opened.
    if (lessonsItem) lessonsItem->enabled = false;
    ServerRequest{"question/getOne", fnd::Dictionary{{"questionId", questionId}}, ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send(this, [this, sent = readingSent()](const ServerAnswer& answer) { questionArrived(answer, sent); });
}

void YVFuXiNoteDetailViewController::questionArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent) {
    // A refusal leaves the page as it was (the request helper has had its
    // say on the code); a transport failure was logged. A reading older than
    // what the page shows leaves it as it is too.
    const bool older = answer && !takesReading(sent);
    if (answer && !older) {
        detail = YVXingCeDetail::withDict(answer->data());
        createUI();
    } else if (detail && lessonsItem) {
        // The page shown stays, and so does its way to the lessons.
        lessonsItem->enabled = true;
    }
    // An accepted answer the reading order no longer takes switches the item on as well, whether
    // or not a question is shown.
    if (older && lessonsItem) lessonsItem->enabled = true;
    // The outcome is passed on in every case, refused and outdated answers included.
    itemReadAgain(answer.ok());
}

// ---- building ------------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::removePage() {
    auto scroll = scrollview.lock();
    // The scroll view is a weakly held outlet; without it there is nothing to clear.
    if (!scroll) return;
    for (const auto& subview : scroll->subviews()) {
        // Only the two question view kinds this page adds are removed; other subviews of the
        // scroll view stay.
        if (std::dynamic_pointer_cast<YVXuanXiangView>(subview) ||
            std::dynamic_pointer_cast<YVDaTiNoAnswerView>(subview))
            subview->removeFromSuperview();
    }
}

void YVFuXiNoteDetailViewController::createUI() {
    if (!detail) return;
    // The old question view goes first, so a reload leaves one page rather than two stacked.
    removePage();
    auto scroll = scrollview.lock();
    const ui::Rect frame{0, 0, ui::Screen::mainScreen().bounds().width(), kPageHeight};
    if (scroll && isAnswerable()) {
        auto page = std::make_shared<YVXuanXiangView>(frame);
        scroll->addSubview(page);
        page->setValueForYVXuanXiangView(detail, scroll, 1, 0);
    } else if (scroll) {
        auto page = std::make_shared<YVDaTiNoAnswerView>(frame);
        scroll->addSubview(page);
        page->setValueForYVXuanXiangView(detail, scroll, 1, 0);
    }
    // The note light needs a note object that has a note, and the favourite light a remember
    // object that is a favourite; either object missing leaves its light off.
    if (bottomView) {
        bottomView->setNoteLit(detail->note1 && detail->note1->hasNote());
        bottomView->setFavouriteLit(detail->remember && detail->remember->isFavourite());
    }
    // Enabled on every build, whichever page kind was made, and even when there was no scroll view
    // to add it to.
    if (lessonsItem) lessonsItem->enabled = true;
}

// ---- the bar -------------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::shareDetail() {
    share->open(YVRecordShare::questionContent(*detail, QXSystemConfig::sharedQXSystemConfig()->HomeUrl()));
}

// Gathers what the bar's note, favourite and report actions need; `detail` must be set, as it is
// read without a check. A question without a note object leaves note and noteId empty, and one
// without a remember object gives favourite false and an empty rememberId.
YVQuestionActions::Item YVFuXiNoteDetailViewController::item() const {
    YVQuestionActions::Item item;
    item.id = detailQuestionId();
    item.moduleId = kModuleId;
    if (detail->note1) {
        item.note = textfields::textOrEmpty(detail->note1->note);
        item.noteId = textfields::textOrEmpty(detail->note1->id1);
    }
    item.favourite = detail->remember && detail->remember->isFavourite();
    if (detail->remember) item.rememberId = textfields::textOrEmpty(detail->remember->id1);
    item.favouriteMayBeStale = detail->remember && detail->remember->mayBeStale;
    item.noteMayBeStale = detail->note1 && detail->note1->mayBeStale;
    return item;
}

// Only the first callback is set: it hands this page, held strongly by the lambda, to the opener
// as its note page; the other two stay null.
YVQuestionActions::Comeback YVFuXiNoteDetailViewController::comeback() {
    // The editor and the chooser read the question again here.
    return {
        [self = self<YVFuXiNoteDetailViewController>()](YVStudyRecordOpeners& opener) { opener.setFuxiNoteVC(self); },
        nullptr, nullptr};
}

// ---- the lessons -------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::lianxi(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    // Nothing happens without a question or a navigation stack to push onto.
    if (!detail || !navigation) return;
    // When no lessons open, the success-style status HUD shows kNoCategoryText instead.
    if (!actions->openLessonsOf(detail->categoryIds, "", navigation))
        ui::StatusHUD::showSuccessWithStatus(kNoCategoryText);
}
