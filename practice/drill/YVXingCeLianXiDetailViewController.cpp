/*
 * Runs the untimed practice screen: it creates the pager, failure view, toolbar, progress panel
 * and, outside the wrong-question book, a practice run, then asks YVPracticeResume for the
 * question count and start slot. Once that arrives, the slots are sized and pages of ten are
 * fetched from the server into them. The pager's callbacks then draw each slot, load unloaded
 * pages and prefetch ahead. Three stamps drop stale answers: a page load counter, a slots
 * generation bumped by removals, and ReadingOrder tickets for note and favourite readings. Going
 * out of sight saves the position, and leaving goes through the run when there is one.
 */
#include "practice/drill/YVXingCeLianXiDetailViewController.h"

#include <algorithm>

#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "practice/drill/YVOneQuestionRequest.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/pages/YVXuanXiangView.h"
#include "questions/records/YVXingCeDetail.h"

QD_REGISTER_CLASS(YVXingCeLianXiDetailViewController);

namespace {

// Page name given to the analytics service, begun in viewWillAppear and ended in
// viewWillDisappear.
constexpr const char* kPageName = "exercise";
// Sent as text in every page request; the page arithmetic in questionLeftWrongBook divides by the
// same ten.
constexpr const char* kPageSizeText = "10";
// Height of every question view's frame inside its page's scroll view.
constexpr double kPageViewHeight = 5000;
// How far ahead of the slot shown a page is fetched.
constexpr long kPrefetchDistance = 5;
// Shown when a count or page fails and the server gave no text of its own.
constexpr const char* kLoadFailed = "题目加载失败";

}  // namespace

// --- loading

void YVXingCeLianXiDetailViewController::viewDidLoad() {
    // The base setup runs first so that view() exists for everything added below.
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    fd_interactivePopDisabled = true;
    title = categoryName;
    view()->setBackgroundColor(ui::Color::whiteColor());

    // The pager starts empty: its page count comes from slots, which stays empty until resumed
    // sizes it.
    pager_ = YVQuestionPager::make({}, 0);
    pager_->setOwner(self<YVXingCeLianXiDetailViewController>());
    pager_->table()->accessibilityIdentifier = "questionPager";
    view()->addSubview(pager_->table());

    failureView_ = YVLoadFailureView::make({});
    // Retry goes through retryLoading, which picks between restarting the run and asking for the
    // current page again.
    failureView_->onRetry = fnd::bindToOwner<>(this, &YVXingCeLianXiDetailViewController::retryLoading);
    view()->addSubview(failureView_);

    auto me = self<YVXingCeLianXiDetailViewController>();
    // makeToolbar must run before addLessonsButton, because the lessons button binds to actions_,
    // which makeToolbar creates.
    makeToolbar();
    // Opened from a lesson, the way back to the lessons is the back button.
    if (!isFromJiangjie) addLessonsButton();
    // It lies over the toolbar while open (the wrong-question book's bar has no item that opens it).
    progressPanel_ = YVProgressPanel::make(std::static_pointer_cast<YVProgressPanelHost>(me));
    progressPanel_->install(view());
    // Without a run, datiArray is empty and lianxiPlistFileWrite records answers in the slots
    // instead.
    if (!fromCuoTiBen) run_ = YVPracticeRun::make(categoryId, categoryName, me);
    // Frames are set before startRun so that the first reloadData lays pages out at the final
    // size.
    layOut();
    startRun();
    // Kept under the login that 重新登录 opens, it reads again for the next session.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(this, &YVXingCeLianXiDetailViewController::readAgain));
}

// Both calls end in resumed; only the practice resume supplies a saved start slot, while the book
// only counts.
void YVXingCeLianXiDetailViewController::startRun() {
    auto done = fnd::bindToOwner<const YVPracticeResume::Outcome&>(this, &YVXingCeLianXiDetailViewController::resumed);
    if (fromCuoTiBen) YVPracticeResume::count(categoryIds, questionCount, std::move(done));
    else YVPracticeResume::resume(categoryId, categoryIds, questionCount, std::move(done));
}

// Module "1"; the offline alert also shows with no question, and a note carries the chosen option.
YVQuestionActions::Rules YVXingCeLianXiDetailViewController::questionActionRules() {
    YVQuestionActions::Rules rules;
    rules.moduleId = "1";
    rules.offlineAlertWithoutQuestion = true;
    rules.noteCarriesChoice = true;
    return rules;
}

void YVXingCeLianXiDetailViewController::makeToolbar() {
    // The actions are created first, since both lambdas below read actions_.
    actions_ = YVQuestionActions::make(questionActionRules(), self<YVQuestionActionsHost>());
    // Toolbar buttons that call a question action directly, bound to actions_.
    auto act = [this](void (YVQuestionActions::*action)()) { return fnd::bindToOwner<>(actions_, action); };
    // The screen's own buttons pass the same entry checks as the actions.
    auto own = [this](void (YVXingCeLianXiDetailViewController::*action)()) {
        return actions_->guarded(fnd::bindToOwner<>(this, action));
    };
    std::vector<YVBarItem> items;
    // In the wrong-question book the delete button comes first and there is no progress panel.
    if (fromCuoTiBen)
        items.push_back({"delete", "footer_删除", "", "删除", "toolbarButton6",
                         fnd::bindToOwner<>(this, &YVXingCeLianXiDetailViewController::removeFromWrongBook)});
    items.push_back({"note", "footer_笔记.png", "footer_笔记_pressed.png", "笔记", "toolbarButton1",
                     act(&YVQuestionActions::note)});
    items.push_back({"favourite", "footer_收藏.png", "footer_收藏_pressed.png", "收藏", "toolbarButton2",
                     act(&YVQuestionActions::favourite)});
    if (!fromCuoTiBen)
        items.push_back({"progress", "footer_进度.png", "", "进度", "toolbarButton3",
                         own(&YVXingCeLianXiDetailViewController::showProgressPanel)});
    items.push_back({"share", "footer_分享.png", "", "分享", "toolbarButton4", act(&YVQuestionActions::share)});
    items.push_back({"report", "footer_纠错.png", "", "纠错", "toolbarButton5", act(&YVQuestionActions::reportError)});
    // Items keep the pushed order, so the bar reads delete first in the book and has progress only
    // in practice.
    toolbar_ = YVButtonBar::make(std::move(items));
    toolbar_->accessibilityIdentifier = "questionToolbar";
    toolbar_->placeAlongBottom(view());
}

void YVXingCeLianXiDetailViewController::addLessonsButton() {
    // The "jiangjie:" action forwards the sender to the actions' openLessons.
    auto open = ui::TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(actions_, &YVQuestionActions::openLessons), "jiangjie:");
    seeBtn = ui::BarButtonItem::withTitle("讲解", ui::BarButtonItemStyle::Plain, std::move(open));
    navigationItem()->setRightBarButtonItem(seeBtn);
}

void YVXingCeLianXiDetailViewController::layOut() {
    ui::Rect bounds = view()->bounds();
    // The pager fills the view above the button bar; a view shorter than the bar gives a height of
    // 0, never a negative one.
    double pagesHeight = std::max(0.0, bounds.height() - YVButtonBar::kButtonHeight);
    pager_->setFrame({0, 0, bounds.width(), pagesHeight}, pagesHeight);
    // The failure note sits in a fixed 80-point strip, 120 points from the top.
    failureView_->setFrame({0, 120, bounds.width(), 80});
}

void YVXingCeLianXiDetailViewController::resumed(const YVPracticeResume::Outcome& outcome) {
    // Nothing is known of the start: nothing shows, and the next session starts the run again.
    if (outcome.sessionEnded) return;
    // Without a count nothing was shown, and leaving must not save slot 0 over the saved position.
    if (!outcome.counted) return showLoadFailure(kLoadFailed);
    // Set only after a count arrived: savePosition and retryLoading rely on it to tell a known
    // start from none.
    resumed_ = true;
    questionCount = outcome.questionCount;
    if (!outcome.categoryCounts.isNil()) cateQuestCountArray = outcome.categoryCounts;
    // Slots are sized to the count before any page fills them.
    slots.reset(questionCount);
    if (questionCount == 0) return showEmpty("这个考点还没有题目");
    // The page to fetch follows from the start slot, so the first full load holds the question
    // shown.
    currentIndexRow = outcome.startSlot;
    currentPage = YVPracticeSlots::pageOfSlot(currentIndexRow);
    loadData();
}

void YVXingCeLianXiDetailViewController::showEmpty(const std::string& text) {
    failureView_->showNote(text);
    pager_->reloadData();
}

void YVXingCeLianXiDetailViewController::showLoadFailure(const std::string& text) {
    failureView_->showFailure(text);
    pager_->reloadData();
}

void YVXingCeLianXiDetailViewController::readAgain() {
    // A category without questions has no page to read.
    if (resumed_ && slots.count() == 0) return;
    retryLoading();
}

void YVXingCeLianXiDetailViewController::retryLoading() {
    // Without a start there is nothing to page yet: the run starts again;
    // with one, the page the candidate is on is asked for again.
    if (resumed_) loadData();
    else startRun();
}

std::string YVXingCeLianXiDetailViewController::questionsPath() const {
    return fromCuoTiBen ? "question/getWrong" : "question/practice";
}

// --- pages of ten

void YVXingCeLianXiDetailViewController::loadData() {
    // Page, generation and load number are captured now; the reply is judged against them, not
    // against later state.
    long page = currentPage;
    unsigned generation = slotsGeneration_;
    // Each full load gets a new number, so pageDropped only ends the wait of the latest one.
    const unsigned load = ++pageLoads_;
    ui::StatusHUD::showWithStatus("加载中", ui::StatusHUD::MaskType::Clear);
    pageRequest(page).send(this,
                           [this, page, generation, load, sent = readings_.sending({})](const ServerAnswer& answer) {
                               // A reply dropped with the login session only ends its wait and
                               // shows no failure.
                               if (sessionEnded(answer)) return pageDropped(load);
                               pageArrived(page, generation, sent, answer);
                           });
}

ServerRequest YVXingCeLianXiDetailViewController::pageRequest(long page) const {
    return ServerRequest{questionsPath(),
                         fnd::Dictionary{{"categoryIds", categoryIds}, {"page", page}, {"size", kPageSizeText}},
                         ServerRequest::Road::OldStyle, ServerRequest::Data::Array};
}

bool YVXingCeLianXiDetailViewController::takesNoteAndFavourite(const std::string& questionId,
                                                               const ReadingOrder::Ticket& sent) {
    // Pairs the question with the page's send stamp, so a note or favourite change answered after
    // the page was sent wins over the page's copy.
    return readings_.take({questionId, sent.sent});
}

void YVXingCeLianXiDetailViewController::pageArrived(long page, unsigned generation, const ReadingOrder::Ticket& sent,
                                                     const ServerAnswer& answer) {
    // The HUD goes even for a stale reply, since this load showed it.
    ui::StatusHUD::dismiss();
    // A removal renumbered the slots after this page was asked for, so its data would land in the
    // wrong slots.
    if (generation != slotsGeneration_) return;
    if (!answer) {
        const ServerError& error = answer.error();
        fnd::logWarning("%@ page %ld: %@", questionsPath(), page, error.summary());
        // Refused requests show the server's own text when there is one; transport failures always
        // show the default.
        return showLoadFailure(error.refused() ? error.textOr(kLoadFailed) : kLoadFailed);
    }
    slots.fillPage(page, answer->reply["data"],
                   [this, &sent](const std::string& questionId) { return takesNoteAndFavourite(questionId, sent); });
    // A page that brought no question for the slot shown would leave it blank.
    if (YVPracticeSlots::pageOfSlot(currentIndexRow) == page && !slots.isLoaded(currentIndexRow)) {
        fnd::logWarning("%@ page %ld: no question for slot %ld", questionsPath(), page, currentIndexRow);
        return showLoadFailure(kLoadFailed);
    }
    failureView_->hide();
    // The run clock restarts on every full page that arrives, not only the first.
    runClock->start();
    pager_->reloadData();
    pager_->table()->layoutIfNeeded();
    // The wrong-question book stays on its first page, and slot 0 needs no scroll.
    if (!fromCuoTiBen && currentIndexRow != 0) pager_->scrollToPage(currentIndexRow, false);
    tubiaoShowWithIndex(currentIndexRow);
}

void YVXingCeLianXiDetailViewController::pageDropped(unsigned load) {
    // Its "加载中" goes with the screen's sight; a load asked since keeps its own.
    if (load != pageLoads_ || !view()->window()) return;
    // Only a plain status HUD is dismissed; an error or success HUD shown meanwhile stays.
    if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
}

// Silent prefetch: no HUD and no load number, and a failed reply is ignored without a failure
// note.
void YVXingCeLianXiDetailViewController::loadNextPageDataWithNextPage(long page) {
    unsigned generation = slotsGeneration_;
    pageRequest(page).send(this, [this, page, generation, sent = readings_.sending({})](const ServerAnswer& answer) {
        if (generation != slotsGeneration_ || !answer) return;
        slots.fillPage(page, answer->reply["data"], [this, &sent](const std::string& questionId) {
            return takesNoteAndFavourite(questionId, sent);
        });
    });
}

// --- the pager

long YVXingCeLianXiDetailViewController::numberOfPagesInQuestionPager(YVQuestionPager&) { return slots.count(); }

void YVXingCeLianXiDetailViewController::questionPager_fillPage(YVQuestionPager&, long index,
                                                                const std::shared_ptr<ui::ScrollView>& scrollView) {
    // An unloaded slot stays blank; settling on it triggers the full load.
    if (!slots.isLoaded(index)) return;
    auto record = slots.recordAt(index);
    ui::Rect frame{0, 0, scrollView->bounds().width(), kPageViewHeight};
    std::shared_ptr<ui::View> page;
    // Answered questions get the read-only view, the others the practice view.
    if (slots.isAnswered(index)) {
        auto readOnly = std::make_shared<YVDaTiNoAnswerView>(frame);
        scrollView->addSubview(readOnly);
        readOnly->setValueForYVXuanXiangView(record, scrollView, slots.count(), index);
        page = readOnly;
    } else {
        auto practice = std::make_shared<YVXuanXiangView>(frame);
        scrollView->addSubview(practice);
        practice->xingceLianxiDetail = self<YVXingCeLianXiDetailViewController>();
        // The practice view gets the answers not yet accepted.
        practice->datiArray = datiArray();
        practice->setValueForYVXuanXiangView(record, scrollView, static_cast<long long>(slots.count()),
                                             static_cast<int>(index));
        page = practice;
    }
    // The identifier counts from 1: slot 0 becomes "questionPage1".
    page->accessibilityIdentifier = fnd::format("questionPage%ld", index + 1);
}

void YVXingCeLianXiDetailViewController::questionPager_didSettleOnPage(YVQuestionPager&, long index) {
    currentIndexRow = index;
    tubiaoShowWithIndex(index);
    // Landing on an unloaded slot loads its page with the HUD, and no prefetch is started.
    if (!slots.isLoaded(index)) {
        currentPage = YVPracticeSlots::pageOfSlot(index);
        loadData();
        return;
    }
    // Back on a question that is there: a failure of another page no longer applies.
    failureView_->hide();
    // For example, resting on slot 7 checks slot 12 and fetches that slot's page in the background
    // if it is missing.
    long ahead = index + kPrefetchDistance;
    if (slots.isSlot(ahead) && !slots.isLoaded(ahead)) loadNextPageDataWithNextPage(YVPracticeSlots::pageOfSlot(ahead));
}

void YVXingCeLianXiDetailViewController::jumpToSlot(long index, bool animated) {
    // Out-of-range indices, including any index when there are no slots, are ignored.
    if (!slots.isSlot(index)) return;
    currentIndexRow = index;
    pager_->scrollToPage(index, animated);
    tubiaoShowWithIndex(index);
    // A loaded slot needs no fetch; otherwise its page is loaded with the HUD.
    if (slots.isLoaded(index)) return;
    currentPage = YVPracticeSlots::pageOfSlot(index);
    loadData();
}

// --- answers, questions, toolbar

fnd::Value YVXingCeLianXiDetailViewController::datiArray() const {
    return run_ ? run_->datiArray() : fnd::Value::array({});
}

void YVXingCeLianXiDetailViewController::lianxiPlistFileWrite(const fnd::Value& record) {
    // The run is told whether the answer is for the last slot: with 30 slots, only slot 29 passes
    // true.
    if (run_) run_->lianxiPlistFileWrite(record, currentIndexRow == slots.count() - 1);
    else slots.recordAnswer(record);
}

void YVXingCeLianXiDetailViewController::loadOneQuestion(const std::string& questionId) {
    loadOneQuestion(questionId, nullptr);
}

void YVXingCeLianXiDetailViewController::loadOneQuestion(const std::string& questionId,
                                                         std::function<void(bool read)> readBack) {
    YVOneQuestionRequest::make(questionId)
        .send(this,
              [this, readBack = std::move(readBack), sent = readings_.sending(questionId)](const ServerAnswer& answer) {
                  const bool read = oneQuestionArrived(answer, sent);
                  if (readBack) readBack(read);
              });
}

bool YVXingCeLianXiDetailViewController::oneQuestionArrived(const ServerAnswer& answer,
                                                            const ReadingOrder::Ticket& sent) {
    // A failed request reports false to readBack.
    if (!answer) return false;
    // Sent before a newer change was answered: the slots show the newer already.
    if (!readings_.take(sent)) return true;
    // All slots holding the question get the fresh note and favourite, and the toolbar shows the
    // first such slot, or slot 0 when none matched.
    auto fresh = YVXingCeDetail::withDict(answer->data());
    auto first = slots.refreshNoteAndFavourite(*fresh);
    pager_->reloadData();
    tubiaoShowWithIndex(first.value_or(0));
    return first.has_value();
}

void YVXingCeLianXiDetailViewController::studyRecordChanged(const std::string& questionId,
                                                            const YVStudyRecordChange& change) {
    // An accepted change is stamped before the slots take it, so readings sent before it are
    // dropped on arrival.
    if (change.accepted()) readings_.changeAnswered(questionId);
    // Pages are redrawn only when some slot took the change.
    if (!slots.takeChange(questionId, change)) return;
    pager_->reloadData();
    tubiaoShowWithIndex(currentIndexRow);
}

void YVXingCeLianXiDetailViewController::tubiaoShowWithIndex(long index) {
    // Without a toolbar, an out-of-range index or an empty slot, the bar keeps its current state.
    auto record = toolbar_ && slots.isSlot(index) ? slots.recordAt(index) : nullptr;
    if (!record) return;
    toolbar_->setLit("note", YVQuestionActions::hasNote(*record));
    toolbar_->setLit("favourite", YVQuestionActions::isFavourite(*record));
}

YVXingCeDetailPtr YVXingCeLianXiDetailViewController::questionOnScreen() {
    if (slots.count() == 0) return nullptr;
    // Repairs a stale position in place, so later uses of currentIndexRow see the same slot.
    if (!slots.isSlot(currentIndexRow)) currentIndexRow = 0;
    return slots.recordAt(currentIndexRow);
}

void YVXingCeLianXiDetailViewController::removeFromWrongBook() {
    // Outside the book, or before the actions exist, the delete button does nothing.
    if (!fromCuoTiBen || !actions_) return;
    // Success hands over the removed id; the second callback asks for the current page again.
    actions_->removeFromWrongBook(
        fnd::bindToOwner<const fnd::Value&>(this, &YVXingCeLianXiDetailViewController::questionLeftWrongBook),
        fnd::bindToOwner<>(this, &YVXingCeLianXiDetailViewController::loadData));
}

void YVXingCeLianXiDetailViewController::questionLeftWrongBook(const fnd::Value& removedId) {
    // Ids are compared as integers; empty slots are kept and are never matched.
    std::vector<std::shared_ptr<YVXingCeDetail>> kept;
    for (long i = 0; i < slots.count(); ++i) {
        auto slot = slots.recordAt(i);
        if (slot && slot->questionId.integerValue() == removedId.integerValue()) continue;
        kept.push_back(std::move(slot));
    }
    const long remaining = static_cast<long>(kept.size());
    replaceQuestionSlots(std::move(kept));
    if (remaining == 0) {
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // The removed question may have been the last one: both the page shown
    // and the current position stay inside the shorter list.
    const long page = std::min(static_cast<long>(visiblePageIndex()), remaining - 1);
    if (currentIndexRow >= remaining) currentIndexRow = page;
    tubiaoShowWithIndex(page);
    auto shown = slots.recordAt(page);
    // A slot with a non-zero question id is loaded, and the reload in replaceQuestionSlots already
    // showed it.
    if (shown && shown->questionId.integerValue() != 0) return;
    // The page now on screen has not been loaded yet.
    pager_->reloadData();
    // One-based page of the position: slot 23 gives page 3.
    currentPage = currentIndexRow / 10 + 1;
    loadData();
    ui::StatusHUD::showWithStatus("加载中", ui::StatusHUD::MaskType::Clear);
}

void YVXingCeLianXiDetailViewController::replaceQuestionSlots(std::vector<std::shared_ptr<YVXingCeDetail>> records) {
    slots.assign(std::move(records));
    // The bump makes every page still in flight drop its reply in pageArrived or the prefetch
    // callback.
    ++slotsGeneration_;
    questionCount = slots.count();
    // The position stays inside the new count: 5 slots and row 7 give 4, and 0 slots give 0.
    currentIndexRow = std::clamp(currentIndexRow, 0L, std::max(0L, questionCount - 1));
    if (questionCount == 0) return showEmpty("错题本里没有题目了");
    // The removed question's page must go at once: the toolbar already acts on the slot's new question.
    pager_->reloadData();
    tubiaoShowWithIndex(currentIndexRow);
}

std::size_t YVXingCeLianXiDetailViewController::visiblePageIndex() const {
    double width = pager_->pageWidth();
    double offset = pager_->table()->contentOffset().y;
    // The offset is divided by the width and truncated; a zero width or a non-positive offset
    // gives 0.
    return width > 0 && offset > 0 ? static_cast<std::size_t>(offset / width) : 0;
}

void YVXingCeLianXiDetailViewController::showProgressPanel() {
    if (progressPanel_) progressPanel_->open();
}

void YVXingCeLianXiDetailViewController::questionPagerWillBeginDragging(YVQuestionPager&) {
    if (progressPanel_) progressPanel_->pagesWillBeginDragging();
}

// --- appearing, leaving

void YVXingCeLianXiDetailViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // The layout runs again each time the screen shows, picking up any change in the view's
    // bounds.
    services::AnalyticsService::shared().beginLogPageView(kPageName);
    layOut();
}

void YVXingCeLianXiDetailViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
    // The panel's overlay lies on the window: it must not outlive the screen's visit.
    if (progressPanel_) progressPanel_->close();
    // The position is saved before the HUD goes and before any pop.
    savePosition();
    ui::StatusHUD::dismiss();
}

void YVXingCeLianXiDetailViewController::savePosition() {
    // Before the start is known the slot shown is no position: saving it would lose the saved one.
    // A slot of the wrong-question book is no position in the category's practice either.
    if (!resumed_ || fromCuoTiBen) return;
    // Told even after the screen went.
    ServerRequest{"ph/updatePracticeIndex", fnd::Dictionary{{"categoryId", categoryId}, {"index", currentIndexRow}},
                  ServerRequest::Road::OldStyle}
        .send([](const ServerAnswer& answer) {
            // Dropped with its session, it has nothing to say to the next one.
            if (!answer && !sessionEnded(answer)) ui::StatusHUD::showErrorWithStatus("上传失败！");
        });
}

bool YVXingCeLianXiDetailViewController::navigationShouldPopOnBackButton() {
    // Returning false keeps the navigation from popping; the pop happens in practiceRunLeave,
    // called directly or by the run.
    back();
    return false;
}

void YVXingCeLianXiDetailViewController::back() {
    if (run_) run_->back();
    else practiceRunLeave();
}

void YVXingCeLianXiDetailViewController::practiceRunLeave() {
    // The clock stops before the pop, so the time measured ends at the moment of leaving.
    runClock->stop();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void YVXingCeLianXiDetailViewController::practiceRunBackToFirstQuestion() {
    // The panel is placed first, then the pager goes to slot 0 with animation and loads it if
    // needed.
    if (progressPanel_) progressPanel_->placeForFirstQuestion();
    jumpToSlot(0, true);
}

void YVXingCeLianXiDetailViewController::practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) {
    // Without a navigation controller the screen is not pushed.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
