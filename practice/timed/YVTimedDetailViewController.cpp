#include "practice/timed/YVTimedDetailViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "account/YVFuXiViewController.h"
#include "core/ReplyLists.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "practice/timed/YVSavedProgress.h"
#include "practice/pages/YVKaoShiView.h"
#include "practice/pages/YVQuestionLook.h"
#include "platform/ui/StoryboardSegue.h"
#include "practice/drill/YVPracticeRequest.h"

QD_REGISTER_OUTLETS(YVTimedDetailViewController);

namespace {

constexpr double kToolbarHeight = 50;
constexpr double kPageHeight = 5000;
// A pan shorter than this is a flick of one page.
constexpr double kFlickSeconds = 0.15;

double screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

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
    rect_ = view()->frame();
    currentIndex = 0;
    makePager();
    toolbar_ = YVQuestionToolbar::make(toolbarKind(), self<YVQuestionToolbarHost>());
    toolbar_->installInView(view());
    showRemainingTimeInTheBar();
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

void YVTimedDetailViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    auto bottom = toolbar_ ? toolbar_->bottomView() : nullptr;
    if (bottom && ui::Screen::mainScreen().bounds().size.height == 480)
        bottom->setFrame({0, 366, screenWidth(), kToolbarHeight});
    if (auto more = toolbar_ ? toolbar_->moreView() : nullptr) more->setHidden(true);
    services::AnalyticsService::shared().beginLogPageView(analyticsPageName());
    if (!backBtn) addBackButton();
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
    auto arrow = ui::Image::imageNamed("back");
    backBtn->setImage(arrow, ui::ControlState::Normal);
    backBtn->setImage(arrow, ui::ControlState::Highlighted);
    backBtn->setContentEdgeInsets({0, 0, 0, 75});
    backBtn->accessibilityIdentifier = "timedBack";
    backBtn->addTarget(self<YVTimedDetailViewController>(), &YVTimedDetailViewController::back,
                       ui::ControlEvent::TouchUpInside);
    window->addSubview(backBtn);
}

void YVTimedDetailViewController::removeBackButton() {
    if (backBtn) backBtn->removeFromSuperview();
    backBtn.reset();
}

// ---- loading ----------------------------------------------------------------------

void YVTimedDetailViewController::post(const std::string& path, const fnd::Value& parameters,
                                       std::function<void(const fnd::Value&)> success,
                                       std::function<void(const net::ErrorPtr&)> failure) {
    YVPracticeRequest::post(path, parameters, fnd::bindToOwner<const fnd::Value&>(this, std::move(success)),
                            fnd::bindToOwner<const net::ErrorPtr&>(this, std::move(failure)));
}

namespace {

fnd::Result<fnd::Value, std::string> dataOf(const fnd::Value& reply, bool wantList) {
    std::string message = reply.safeObjectForKey("respDesc").stringValue();
    if (!YVPracticeRequest::succeeded(reply)) return fnd::failure(message.empty() ? "加载失败" : message);
    const fnd::Value& data = reply.safeObjectForKey("data");
    if (wantList ? !data.isArray() : !data.isDictionary()) return fnd::failure(std::string("加载失败"));
    return data;
}

}  // namespace

fnd::Result<fnd::Value, std::string> YVTimedDetailViewController::listOf(const fnd::Value& reply) {
    return dataOf(reply, true);
}

fnd::Result<fnd::Value, std::string> YVTimedDetailViewController::dictionaryOf(const fnd::Value& reply) {
    return dataOf(reply, false);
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
    page->isPause = isPause();
    holder->addSubview(page);
    page->scrollView = holder;
    page->delegate = self<YVKaoShiViewDelegate>();
    page->subjectId = fnd::Value(subjectId);
    page->cateGoryName = pageCaption(row);
    page->setValueForYVKaoShiView(data[static_cast<std::size_t>(row)], static_cast<long long>(data.size()),
                                  pageNumber(row));
    holder->setContentSize({screenWidth(), page->timuHeight + page->xuanxiangHeight});
    return page;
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

void YVTimedDetailViewController::handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& recognizer) {
    auto tableView = table();
    if (isPause() || data.empty() || !recognizer || !tableView) return;
    const double t = recognizer->translationInView(view()).x;
    switch (recognizer->state()) {
    case ui::GestureRecognizerState::Began:
        y_ = tableView->contentOffset().y;
        moveStartDate_ = fnd::Date::now();
        break;
    case ui::GestureRecognizerState::Changed: tableView->setContentOffset({0, y_ - t}, false); break;
    case ui::GestureRecognizerState::Ended: {
        double held = fnd::Date::now().timeIntervalSince(moveStartDate_);
        if (held > kFlickSeconds) {
            requestData();
            break;
        }
        double moved = y_ - tableView->contentOffset().y;
        const long last = static_cast<long>(data.size()) - 1;
        if (moved < 0) currentIndex = std::min(currentIndex + 1, last);
        if (moved > 0) currentIndex = std::max(currentIndex - 1, 0L);
        scrollToQuestion(currentIndex, true);
        break;
    }
    default: break;
    }
}

void YVTimedDetailViewController::tubiaoShowWithIndex(long index) {
    // Nothing to draw for a position outside the questions.
    if (index < 0 || index >= static_cast<long>(data.size()) || !toolbar_) return;
    toolbar_->tubiaoShowWithIndex(static_cast<std::size_t>(index));
}

// ---- one question again ---------------------------------------------------------

void YVTimedDetailViewController::loadOneQuestion(const std::string& questionId) {
    post(
        "question/getOne", fnd::Dictionary{{"questionId", questionId}},
        [this](const fnd::Value& reply) { oneQuestionArrived(reply); },
        [this](const net::ErrorPtr& error) {
            std::string text = oneQuestionFailureText();
            if (text.empty()) fnd::logWarning("question/getOne failed: %@", error ? error->localizedDescription() : "");
            else ui::StatusHUD::showErrorWithStatus(text);
        });
}

void YVTimedDetailViewController::oneQuestionArrived(const fnd::Value& reply) {
    auto fresh = dictionaryOf(reply);
    if (!fresh) {
        ui::StatusHUD::showErrorWithStatus(fresh.error());
        return;
    }
    auto question = YVXingCeDetail::withDict(*fresh);
    auto held = std::find_if(data.begin(), data.end(), [&](const YVXingCeDetailPtr& record) {
        return record->questionId.integerValue() == question->questionId.integerValue();
    });
    // A question this attempt does not hold changes nothing.
    if (held == data.end()) return;
    (*held)->remember = question->remember;
    (*held)->note1 = question->note1;
    pager_->reloadData();
    tubiaoShowWithIndex(static_cast<long>(held - data.begin()));
}

// ---- leaving and alerts -----------------------------------------------------------

void YVTimedDetailViewController::back() {
    stopTimer();
    auto alert = ui::AlertView::make("系统提示", "退出后不会保存当前答题记录，是否继续退出？",
                                     self<ui::AlertViewDelegate>(), "取消", {"确定"});
    alert->tag = kBackAlertTag;
    alert->show();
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
    if (toolbar_) toolbar_->showPauseState(false);
    // The pages were built paused, their options closed to picks.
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
    auto navigation =
        segue ? std::dynamic_pointer_cast<ui::NavigationController>(segue->destinationViewController()) : nullptr;
    if (!navigation || navigation->viewControllers().empty()) return;
    auto card = std::dynamic_pointer_cast<YVAnswerCardViewController>(navigation->viewControllers().front());
    if (!card) return;
    card->setData(data);
    card->setSubjectId(fnd::Value(subjectId));
    prepareCard(*card);
}

std::shared_ptr<YVXingCeDetail> YVTimedDetailViewController::toolbarQuestionAt(std::size_t index) const {
    return index < data.size() ? data[index] : nullptr;
}

void YVTimedDetailViewController::setToolbarCurrentIndex(std::size_t index) {
    if (index < data.size()) currentIndex = static_cast<long>(index);
}

void YVTimedDetailViewController::reloadCurrentPage() { pager_->reloadData(); }

void YVTimedDetailViewController::discardSavedProgress() { YVSavedProgress(subjectId).clear(); }
