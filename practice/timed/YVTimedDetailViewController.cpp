#include "practice/timed/YVTimedDetailViewController.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/ProgressWrites.h"
#include "core/ReplyLists.h"
#include "core/TextFields.h"
#include "core/UnsavedProgressNotice.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "practice/timed/YVSavedProgress.h"
#include "questions/pages/YVKaoShiView.h"
#include "questions/pages/YVQuestionLook.h"
#include "platform/ui/StoryboardSegue.h"
#include "practice/drill/YVOneQuestionRequest.h"

QD_REGISTER_OUTLETS(YVTimedDetailViewController);

namespace {

constexpr double kToolbarHeight = 50;
constexpr double kPageHeight = 5000;

double screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

// What a reading that brought nothing says: a refusal its text ("加载失败"
// when it has none), data of another shape "加载失败", and a failed
// transfer `failedText`, logged either way ("" only logs it).
void sayNotLoaded(const std::string& path, const ServerError& error, const std::string& failedText) {
    if (!error.failed()) {
        ui::StatusHUD::showErrorWithStatus(error.refused() ? error.textOr("加载失败") : "加载失败");
        return;
    }
    fnd::logWarning("%@ failed: %@", path, error.summary());
    if (!failedText.empty()) ui::StatusHUD::showErrorWithStatus(failedText);
}

}  // namespace

void YVTimedDetailViewController::outlets(ui::OutletTable<YVTimedDetailViewController>& outletTable) {
    outletTable.outlet("daojishuLabel", &YVTimedDetailViewController::daojishuLabel);
}

// ---- lifecycle ------------------------------------------------------------------

void YVTimedDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = questionSubjectTitle;
    navigationItem()->setHidesBackButton(true);
    keepTheTitleClearOfTheBackArrow();
    rect_ = view()->frame();
    currentIndex = 0;
    makePager();
    makeToolbar();
    unsavedLine_ = UnsavedProgressLine::addTo(view());
    // The answers kept in memory may reach the file with nothing of the test
    // writing (in the background, the clock paused): the line goes then.
    fnd::NotificationCenter::defaultCenter().addObserver(self<YVTimedDetailViewController>(),
                                                         fnd::heldstores::kStoreWrittenBackNotification,
                                                         &YVTimedDetailViewController::showWhetherSaved);
    showRemainingTimeInTheBar();
    loadData();
    // Kept under the login that 重新登录 opens, it reads again for the next session.
    sessionReads_ = SessionReader::watch(self<ui::ViewController>(),
                                         fnd::bindToOwner<>(this, &YVTimedDetailViewController::readAgain));
}

void YVTimedDetailViewController::readAgain() {
    // An attempt under way keeps its questions and picks: only questions
    // that never came (their reading dropped or refused) are asked again.
    if (countdown_ || !data.empty() || emptyLabel_) return;
    loadData();
}

void YVTimedDetailViewController::startOver() {
    if (!isViewLoaded()) return;
    stopTimer();
    countdown_.reset();
    // A hand-in still on its way answers for the attempt it carries, not for this screen's next one.
    if (handIn_) handIn_->screenLeft();
    handIn_.reset();
    data.clear();
    currentIndex = 0;
    title = questionSubjectTitle;
    navigationItem()->title = title;
    if (emptyLabel_) emptyLabel_->removeFromSuperview();
    emptyLabel_.reset();
    if (moreView_) moreView_->setHidden(true);
    showPauseState(false);
    pager_->reloadData();
    loadData();
}

void YVTimedDetailViewController::makePager() {
    // The pages take the screen above the toolbar.
    pager_ = YVQuestionPager::make({0, 0, screenWidth(), rect_.size.height - kToolbarHeight},
                                   rect_.size.height - kToolbarHeight);
    pager_->setOwner(self<YVQuestionPagerOwner>());
    pager_->table()->accessibilityIdentifier = "timedPages";
    view()->insertSubviewAtIndex(pager_->table(), 0);
}

void YVTimedDetailViewController::makeToolbar() {
    actions_ = YVQuestionActions::make(questionActionRules(), self<YVQuestionActionsHost>());
    // The screen's own buttons pass the same entry checks as the actions.
    auto own = [this](void (YVTimedDetailViewController::*action)()) {
        return actions_->guarded(fnd::bindToOwner<>(this, action));
    };
    auto act = [this](void (YVQuestionActions::*action)()) { return fnd::bindToOwner<>(actions_, action); };
    toolbar_ = YVButtonBar::make({
        {"card", "footer_答题卡.png", "", "答题卡", "toolbarButton1",
         own(&YVTimedDetailViewController::showAnswerCard)},
        {"pause", "footer_暂停.png", "", "暂停", "toolbarButton2", own(&YVTimedDetailViewController::togglePause)},
        {"handIn", "footer_交卷.png", "", "交卷", "toolbarButton3", own(&YVTimedDetailViewController::readyJiaojuan)},
        {"note", "footer_笔记.png", "footer_笔记_pressed.png", "笔记", "toolbarButton4", act(&YVQuestionActions::note)},
        {"more", "footer_更多.png", "", "更多", "toolbarButton5", own(&YVTimedDetailViewController::toggleMoreView)},
    });
    toolbar_->accessibilityIdentifier = "questionToolbar";
    morePanel_ = YVButtonBar::make(
        {
            {"favourite", "footer_收藏.png", "footer_收藏_pressed.png", "收藏", "toolbarButton6",
             act(&YVQuestionActions::favourite)},
            {"share", "footer_分享.png", "", "分享", "toolbarButton7", act(&YVQuestionActions::share)},
            {"report", "footer_纠错.png", "", "纠错", "toolbarButton8", act(&YVQuestionActions::reportError)},
        },
        YVButtonBar::Axis::Vertical);
    makeMoreView();
    toolbar_->placeAlongBottom(view());
}

// The pages give the line their top while it shows and take it back when
// it goes: it never covers a question's first lines.
void YVTimedDetailViewController::layOutPages() {
    const ui::Rect now = pager_->table()->frame();
    const double top = unsavedLine_ ? unsavedLine_->room() : 0;
    const double height = now.maxY() - top;
    pager_->setFrameKeepingPages({now.origin.x, top, now.size.width, height}, height);
}

void YVTimedDetailViewController::showWhetherSaved() {
    if (!unsavedLine_) return;
    std::optional<std::string> words;
    if (ProgressWrites::waiting()) words = UnsavedProgressNotice::text();
    if (unsavedLine_->show(words)) layOutPages();
}

void YVTimedDetailViewController::makeMoreView() {
    // The ground above the bar takes a tap beside the panel and closes it;
    // the panel stands on it above the bar's right end.
    const ui::Rect bounds = view()->bounds();
    const double above = bounds.size.height - kToolbarHeight;
    moreView_ = std::make_shared<ui::Control>(ui::Rect{0, 0, bounds.size.width, above});
    moreView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    moreView_->setBackgroundColor(ui::Color::clearColor());
    moreView_->accessibilityIdentifier = "toolbarMoreGround";
    moreView_->setHidden(true);
    moreView_->addTarget(self<YVTimedDetailViewController>(), &YVTimedDetailViewController::moreControlClick,
                         ui::ControlEvent::TouchUpInside);
    const ui::Size panel = morePanel_->frame().size;
    morePanel_->setFrame(ui::Rect{bounds.size.width - panel.width, above - panel.height, panel.width, panel.height});
    morePanel_->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleTopMargin;
    morePanel_->setBackgroundColor(ui::Color::whiteColor());
    morePanel_->layer().setBorderWidth(0.5);
    morePanel_->layer().setBorderColor(ui::Color::lightGrayColor());
    morePanel_->accessibilityIdentifier = "toolbarMoreView";
    moreView_->addSubview(morePanel_);
    view()->addSubview(moreView_);
}

void YVTimedDetailViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (toolbar_ && ui::Screen::mainScreen().bounds().size.height == 480)
        toolbar_->setFrame({0, 366, screenWidth(), kToolbarHeight});
    if (moreView_) moreView_->setHidden(true);
    services::AnalyticsService::shared().beginLogPageView(analyticsPageName());
    if (!backBtn) addBackButton();
    showWhetherSaved();
    start();
}

void YVTimedDetailViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // The device neither dims nor locks during the attempt, and only the back button leaves.
    ui::Application::sharedApplication()->idleTimerDisabled = true;
    auto navigation = navigationController();
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(false);
}

void YVTimedDetailViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(analyticsPageName());
    ui::Application::sharedApplication()->idleTimerDisabled = false;
    removeBackButton();
    auto navigation = navigationController();
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) gesture->setEnabled(true);
    stopTimer();
}

void YVTimedDetailViewController::addBackButton() {
    auto delegate = ui::Application::sharedApplication()->delegate();
    auto window = delegate ? delegate->window : nullptr;
    if (!window) return;
    backBtn = std::make_shared<ui::Button>(ui::Rect{0, 20, 100, 44});
    // The arrow is centred in the button's first kBackArrowWidth points; the rest only widens the touch.
    auto arrow = ui::Image::imageNamed("back");
    backBtn->setImage(arrow, ui::ControlState::Normal);
    backBtn->setImage(arrow, ui::ControlState::Highlighted);
    backBtn->setContentEdgeInsets({0, 0, 0, 100 - kBackArrowWidth});
    backBtn->accessibilityIdentifier = "timedBack";
    backBtn->addTarget(self<YVTimedDetailViewController>(), &YVTimedDetailViewController::back,
                       ui::ControlEvent::TouchUpInside);
    window->addSubview(backBtn);
}

// The back button lies on the window, over the bar, where the bar knows
// nothing of it: an empty item of the arrow's width on the bar's left keeps a
// long title from starting under the arrow.
void YVTimedDetailViewController::keepTheTitleClearOfTheBackArrow() {
    auto room = std::make_shared<ui::View>(ui::Rect{0, 0, kBackArrowWidth, 44});
    room->userInteractionEnabled = false;
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withCustomView(room));
}

void YVTimedDetailViewController::removeBackButton() {
    if (backBtn) backBtn->removeFromSuperview();
    backBtn.reset();
}

// ---- loading ----------------------------------------------------------------------

void YVTimedDetailViewController::load(const std::string& path, const fnd::Value& parameters, ServerRequest::Data shape,
                                       std::function<void(const fnd::Value& data)> arrived,
                                       const std::string& failedText) {
    const unsigned number = ++loads_;
    ServerRequest{path, parameters, ServerRequest::Road::OldStyle, shape}.send(
        this, [this, number, path, arrived = std::move(arrived), failedText](const ServerAnswer& answer) {
            // Dropped with its session after the screen asked again: the
            // "加载中..." up now is the newer reading's.
            if (sessionEnded(answer) && number != loads_) return;
            if (answer) arrived(answer->data());
            else sayNotLoaded(path, answer.error(), failedText);
        });
}

void YVTimedDetailViewController::questionsLoaded(const fnd::Value& questionDictionaries) {
    ui::StatusHUD::dismiss();
    data.clear();
    for (const auto& element :
         ReplyLists::capped(questionDictionaries.array(), ReplyLists::kPaperQuestions, "timed questions"))
        if (element.isDictionary()) data.push_back(YVXingCeDetail::withDict(element));
    pager_->reloadData();
    if (data.empty()) {
        // Nothing to page through or time: no countdown, no offer to restore.
        showEmptyPaper();
        return;
    }
    if (YVTimedHandIn::isOnItsWay(subjectId)) {
        // Handed in from a screen left meanwhile: neither offered back nor
        // handed in again before that answer has come.
        NavigationAccess::toastInTheMiddle(YVTimedHandIn::kOnItsWay, YVTimedHandIn::kPassingSeconds);
        leaveAfterDiscard();
        return;
    }
    currentIndex = std::clamp<long>(currentIndex, 0, static_cast<long>(data.size()) - 1);
    tubiaoShowWithIndex(currentIndex);
    scrollToQuestion(currentIndex, true);
    countdown_ = makeCountdown();
    handIn_ = makeHandIn();
    countdown_->beginAttempt();
}

void YVTimedDetailViewController::showEmptyPaper() {
    if (!emptyLabel_) {
        emptyLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 120, screenWidth(), 30});
        emptyLabel_->setTextAlignment(ui::TextAlignment::Center);
        emptyLabel_->setTextColor(ui::Color::grayColor());
        emptyLabel_->setFont(YVQuestionLook::font(16));
        emptyLabel_->setText("暂无试题");
        view()->addSubview(emptyLabel_);
    }
}

// ---- pages ------------------------------------------------------------------------

long YVTimedDetailViewController::numberOfPagesInQuestionPager(YVQuestionPager&) {
    return static_cast<long>(data.size());
}

void YVTimedDetailViewController::questionPager_fillPage(YVQuestionPager&, long index,
                                                         const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (index < 0 || index >= static_cast<long>(data.size()) || !scrollView) return;
    scrollView->showsVerticalScrollIndicator = false;
    scrollView->accessibilityIdentifier = fnd::format("timedPage%ld", index + 1);
    makePage(index, scrollView);
}

void YVTimedDetailViewController::questionPager_didSettleOnPage(YVQuestionPager&, long) { requestData(); }

ui::ViewPtr YVTimedDetailViewController::makePage(long row, const std::shared_ptr<ui::ScrollView>& holder) {
    auto page = std::make_shared<YVKaoShiView>(ui::Rect{0, 0, screenWidth(), kPageHeight});
    // Paused, or a hand-in out or in: the options take no tap.
    page->isPause = isPause() || (handIn_ && !handIn_->takesPicks());
    holder->addSubview(page);
    page->scrollView = holder;
    page->delegate = self<YVKaoShiViewDelegate>();
    page->answerSink = answerSink();
    page->cateGoryName = pageCaption(row);
    page->setValueForYVKaoShiView(data[static_cast<std::size_t>(row)], static_cast<long long>(data.size()),
                                  pageNumber(row));
    holder->setContentSize({screenWidth(), page->timuHeight + page->xuanxiangHeight});
    return page;
}

std::shared_ptr<AnswerSink> YVTimedDetailViewController::answerSink() {
    // The subject is set before the questions load; a screen shown again for
    // another subject keeps that subject's answers apart.
    if (!answers_ || answers_->subjectId() != fnd::Value(subjectId)) {
        answers_ = YVSavedPaperSink::forSubject(fnd::Value(subjectId));
        answers_->onRecorded = fnd::bindToOwner<>(this, &YVTimedDetailViewController::showWhetherSaved);
    }
    return answers_;
}

void YVTimedDetailViewController::scrollToQuestion(long index, bool animated) {
    if (data.empty()) return;
    pager_->scrollToPage(std::clamp<long>(index, 0, static_cast<long>(data.size()) - 1), animated);
}

void YVTimedDetailViewController::next() {
    auto monitor = net::ReachabilityManager::sharedManager();
    if (monitor->networkReachabilityStatus() == net::ReachabilityStatus::NotReachable) {
        // The clock stands still while the alert is up and goes on when it goes.
        auto alert = ui::AlertView::make("", "网络君走了,亲", self<ui::AlertViewDelegate>(), "请稍后再试", {});
        alert->tag = kNetworkAlertTag;
        alert->show();
        stopTimer();
        return;
    }
    if (isPause()) return;
    if (currentIndex < static_cast<long>(data.size()) - 1) {
        ++currentIndex;
        scrollToQuestion(currentIndex, true);
        if (redrawsIconsOnNext()) tubiaoShowWithIndex(currentIndex);
        return;
    }
    showAnswerCard();
}

void YVTimedDetailViewController::requestData() {
    if (data.empty()) return;
    currentIndex = pager_->currentPage();
    tubiaoShowWithIndex(currentIndex);
}

void YVTimedDetailViewController::tubiaoShowWithIndex(long index) {
    // Nothing to draw for a position outside the questions.
    if (index < 0 || index >= static_cast<long>(data.size()) || !toolbar_) return;
    const auto& record = data[static_cast<std::size_t>(index)];
    if (!record) return;
    toolbar_->setLit("note", YVQuestionActions::hasNote(*record));
    morePanel_->setLit("favourite", YVQuestionActions::isFavourite(*record));
}

// ---- one question again ---------------------------------------------------------

void YVTimedDetailViewController::loadOneQuestion(const std::string& questionId) {
    loadOneQuestion(questionId, nullptr);
}

void YVTimedDetailViewController::loadOneQuestion(const std::string& questionId,
                                                  std::function<void(bool read)> readBack) {
    YVOneQuestionRequest::make(questionId)
        .send(this,
              [this, readBack = std::move(readBack), sent = readings_.sending(questionId)](const ServerAnswer& answer) {
                  const bool read = oneQuestionAnswered(answer, sent);
                  if (readBack) readBack(read);
              });
}

bool YVTimedDetailViewController::oneQuestionAnswered(const ServerAnswer& answer, const ReadingOrder::Ticket& sent) {
    // Sent before a newer change was answered: the screen shows the newer already.
    if (answer && !readings_.take(sent)) return true;
    if (answer) return oneQuestionArrived(answer->data());
    // Dropped with its session: nothing to say, and no status of its own to end.
    if (sessionEnded(answer)) return false;
    sayNotLoaded("question/getOne", answer.error(), oneQuestionFailureText());
    return false;
}

long YVTimedDetailViewController::indexOfQuestion(const std::string& questionId) const {
    auto held = std::find_if(data.begin(), data.end(),
                             [&](const YVXingCeDetailPtr& record) { return record->isQuestion(questionId); });
    return held == data.end() ? -1 : static_cast<long>(held - data.begin());
}

bool YVTimedDetailViewController::oneQuestionArrived(const fnd::Value& fresh) {
    auto question = YVXingCeDetail::withDict(fresh);
    const long index = indexOfQuestion(textfields::textOrEmpty(question->questionId));
    // A question this attempt does not hold changes nothing.
    if (index < 0) return false;
    const auto& held = data[static_cast<std::size_t>(index)];
    held->remember = question->remember;
    held->note1 = question->note1;
    pager_->reloadData();
    tubiaoShowWithIndex(index);
    return true;
}

void YVTimedDetailViewController::studyRecordChanged(const std::string& questionId, const YVStudyRecordChange& change) {
    if (change.accepted()) readings_.changeAnswered(questionId);
    const long index = indexOfQuestion(questionId);
    if (index < 0) return;
    data[static_cast<std::size_t>(index)]->takeChange(change);
    pager_->reloadData();
    tubiaoShowWithIndex(index);
}

// ---- leaving and alerts -----------------------------------------------------------

void YVTimedDetailViewController::back() {
    // Leaving throws the attempt away, which the hand-in on its way may yet
    // need: a failed one keeps the answers for another try.
    if (handIn_ && handIn_->isInFlight()) return;
    stopTimer();
    auto alert = ui::AlertView::make("系统提示", "退出后不会保存当前答题记录，是否继续退出？",
                                     self<ui::AlertViewDelegate>(), "取消", {"确定"});
    alert->tag = kBackAlertTag;
    alert->show();
    backAlert_ = alert;
}

void YVTimedDetailViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                                 long buttonIndex) {
    if (!alertView) return;
    switch (alertView->tag) {
    case kNetworkAlertTag: resumeTimer(); break;
    case kBackAlertTag:
        if (buttonIndex == 1) {
            discardSavedProgress();
            leaveAfterDiscard();
        } else if (daoshu() >= 1) {
            startTheBackgroundJob();
        }
        break;
    default: break;
    }
}

// ---- countdown, hand-in, card and toolbar ----------------------------------------

void YVTimedDetailViewController::startTheBackgroundJob() {
    if (countdown_) countdown_->startTheBackgroundJob();
}

void YVTimedDetailViewController::zanting() {
    if (countdown_) countdown_->zanting();
}

void YVTimedDetailViewController::start() {
    if (countdown_) countdown_->start();
}

bool YVTimedDetailViewController::countdownMayRun() const {
    auto app = ui::Application::sharedApplication();
    const bool inFront = !app || app->applicationState() != ui::ApplicationState::Background;
    return inFront && (appearance() == Appearance::Appearing || appearance() == Appearance::Appeared);
}

void YVTimedDetailViewController::stopTimer() {
    if (countdown_) countdown_->stop();
}

void YVTimedDetailViewController::resumeTimer() { start(); }

void YVTimedDetailViewController::setIsPause(bool paused) {
    if (countdown_) countdown_->setPaused(paused);
}

void YVTimedDetailViewController::countdownShows(const std::string& text) {
    if (auto label = daojishuLabel.lock()) label->setText(text);
}

void YVTimedDetailViewController::showRemainingTimeInTheBar() {
    auto label = daojishuLabel.lock();
    if (!label) return;
    label->removeFromSuperview();
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(label));
}

void YVTimedDetailViewController::countdownRanOut() {
    if (handIn_) handIn_->jiaojuan();
}

void YVTimedDetailViewController::savedAttemptDiscarded() { pager_->reloadData(); }

void YVTimedDetailViewController::pauseCleared() {
    showPauseState(false);
    // The pages were built paused, their options closed to picks.
    pager_->reloadData();
}

void YVTimedDetailViewController::handInUnderWay(bool underWay) {
    // An exit question still open (the clock ran out under it) is no
    // longer the candidate's to answer: the hand-in decides.
    if (auto alert = backAlert_.lock(); underWay && alert) alert->dismissWithClickedButtonIndex(0, false);
    backAlert_.reset();
    pager_->reloadData();
}

void YVTimedDetailViewController::readyJiaojuan() {
    if (handIn_) handIn_->readyJiaojuan();
}

void YVTimedDetailViewController::scrollViewToRow(long row) {
    if (data.empty()) return;
    currentIndex = std::clamp<long>(row, 0, static_cast<long>(data.size()) - 1);
    scrollToQuestion(currentIndex, false);
    tubiaoShowWithIndex(currentIndex);
}

void YVTimedDetailViewController::showAnswerCard() {
    if (!data.empty()) performSegueWithIdentifier(answerCardSegue(), nullptr);
}

void YVTimedDetailViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                  const fnd::ObjectPtr& sender) {
    ui::ViewController::prepareForSegue(segue, sender);
    // Only the answer cards' own segues take the questions: another segue's
    // destination is no card of this attempt, whatever class it has.
    if (!segue || (segue->identifier() != "ceshi_datika" && segue->identifier() != "datika")) return;
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(segue->destinationViewController());
    if (!navigation || navigation->viewControllers().empty()) return;
    auto card = std::dynamic_pointer_cast<YVAnswerCardViewController>(navigation->viewControllers().front());
    if (!card) return;
    card->setData(data);
    card->setSubjectId(fnd::Value(subjectId));
    prepareCard(*card);
}

YVXingCeDetailPtr YVTimedDetailViewController::questionOnScreen() {
    if (data.empty()) return nullptr;
    if (currentIndex < 0 || currentIndex >= static_cast<long>(data.size()))
        currentIndex = static_cast<long>(data.size()) - 1;
    return data[static_cast<std::size_t>(currentIndex)];
}

void YVTimedDetailViewController::togglePause() {
    const bool paused = !isPause();
    setIsPause(paused);
    services::AnalyticsService::shared().event(analyticsPageName() + (paused ? "_stop" : "_restart"));
    showPauseState(paused);
    if (paused) stopTimer();
    else startTheBackgroundJob();
    reloadCurrentPage();
}

void YVTimedDetailViewController::showPauseState(bool paused) {
    if (toolbar_) toolbar_->setLook("pause", paused ? "footer_开始.png" : "footer_暂停.png", paused ? "开始" : "暂停");
}

void YVTimedDetailViewController::toggleMoreView() {
    if (moreView_) moreView_->setHidden(!moreView_->isHidden());
}

void YVTimedDetailViewController::moreControlClick(const std::shared_ptr<ui::Control>&) {
    if (moreView_) moreView_->setHidden(true);
}

void YVTimedDetailViewController::reloadCurrentPage() { pager_->reloadData(); }

void YVTimedDetailViewController::discardSavedProgress() { YVSavedProgress(subjectId).clear(); }
