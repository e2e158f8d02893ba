/*
 * Runs the exam hall. Entering fetches the paper through QXMocksExamHallProxy and pushes the one
 * kept hall screen. The countdown drawn over the navigation bar is driven through
 * QXMocksTimeProxy, and the seconds spent on each answered question are recorded as pages change.
 * Notices cover the warning time, time up, leaving and unsaved progress. Notifications reach
 * handlers through one static name-to-handler table, and mSubjectId is the subject every timer and
 * save call uses. The countdown's remaining seconds are stored whenever it is shut down, as it is
 * when the hall leaves the screen, on the warning or an exit.
 */
#include "mocks/QXOnlineMockHallMediator.h"

#include <algorithm>
#include <cmath>

#include "core/NavigationAccess.h"
#include "core/TextFields.h"
#include "core/UnsavedProgressNotice.h"
#include "core/WQClient.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXShortCutKeyMediator.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "mocks/hall/QXMocksHallAnswers.h"
#include "mocks/lists/QXMocksProxy.h"
#include "mocks/page/QXBaseExamView.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXOnlineMockHallMediator);

namespace {

// Notifications of this type come from the shortcut keys and carry no subject, so the current
// mSubjectId is used instead.
constexpr const char* kShortCutSender = "QXShortCutKeyMediator";

// Status bar 20 plus navigation bar 44 makes a strip 64 tall; the countdown and the exit button
// are each 87 wide.
constexpr double kStatusBarHeight = 20;
constexpr double kNavigationBarHeight = 44;
constexpr double kBarWidth = 87;

std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto access = NavigationAccess::current();
    return access ? access->curNavigationController() : nullptr;
}

// Whole seconds since 1970, rounded down, for the hall proxy's start and end times.
unsigned long long secondsNow() { return static_cast<unsigned long long>(std::floor(fnd::Date::now().since1970)); }

std::shared_ptr<QXShortCutKeyMediator> shortCutKeys() {
    return WQClient::getInstance()->retrieveMediatorAs<QXShortCutKeyMediator>("QXShortCutKeyMediator");
}

}  // namespace

// -1 means no other screen has asked for a question.
void QXOnlineMockHallMediator::initializeMediator() { mAppointIndex = -1; }

// The store may write what it held back while nothing of the hall writes (the
// hall in the background, under its leave notice): the line goes then.
void QXOnlineMockHallMediator::onRegister() {
    fnd::NotificationCenter::defaultCenter().addObserver(self<QXOnlineMockHallMediator>(),
                                                         fnd::heldstores::kStoreWrittenBackNotification,
                                                         &QXOnlineMockHallMediator::showWhetherSaved);
}

// Drops the observation that onRegister added.
void QXOnlineMockHallMediator::onRemove() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

const mvc::NotificationTable<QXOnlineMockHallMediator>& QXOnlineMockHallMediator::notifications() {
    using Self = QXOnlineMockHallMediator;
    using Note = mvc::Notification;
    // Built once. Each entry both subscribes, through listNotificationInterests, and routes,
    // through handleNotification. A question index asked for by another screen is stored, floored
    // at 0, for hallComesOnScreen to show.
    static const mvc::NotificationTable<Self> table{
        {kMocksExamTimerPowerUpNotification, &Self::powerUpAsked},
        {kMocksExamTimerShutdownNotification, &Self::shutdownAsked},
        {kMocksHallVCWillAppearNotification, &Self::hallComesOnScreen},
        {kUserAssignmentCallbackNotification, &Self::handInAnswered},
        {kMocksHallVCWillDisappearNotification, &Self::hallLeavesTheScreen},
        {kMocksEnterForegroundCheckTimerNotification, &Self::enterForeground},
        {kMocksEnterBackgroundCheckTimerNotification, &Self::enterBackground},
        {kMocksExistTheExaminationRoomVCNotification, &Self::exitAsked},
        {kMocksEnterTheExaminationRoomVCNotification,
         [](Self& self, const Note& note) { self.enterTheRoom(note.body().objectAs<QXOnlineMockModel>()); }},
        {kMocksAnswerSingleQuestionOverNotification, &Self::pageSettled},
        {kJumpToAppointQuestionCellViewNotification,
         [](Self& self, const Note& note) { self.jumpAfterPick(note.body().integerValue()); }},
        {kOtherVCPushAndJumpToAppointQuestionCellViewNotification,
         [](Self& self, const Note& note) { self.mAppointIndex = std::max(note.body().integerValue(), 0LL); }},
    };
    return table;
}

std::vector<std::string> QXOnlineMockHallMediator::listNotificationInterests() { return notifications().names(); }

void QXOnlineMockHallMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

void QXOnlineMockHallMediator::powerUpAsked(const mvc::Notification& notification) {
    // Restarts the countdown for the subject, resumes the question clock, then announces the
    // resume.
    long long subject = notification.type() == kShortCutSender ? mSubjectId : notification.body().integerValue();
    executePowerUpTimer(subject);
    if (auto timing = examClock()) timing->resume();
    WQClient::getInstance()->sendNotification(kMocksExamTimerResumeNotification);
}

void QXOnlineMockHallMediator::shutdownAsked(const mvc::Notification& notification) {
    // A shutdown from the shortcut keys keeps the countdown visible, frozen; any other sender
    // hides it. The seconds on the question on show are stored before the clock stops.
    executrShutdownTimer(notification.type() == kShortCutSender);
    updateTimeOfQuestionTimed();
    if (auto timing = examClock()) timing->stop();
}

void QXOnlineMockHallMediator::handInAnswered() {
    // Only the time-up alert is dismissed here; any other alert reference is simply dropped.
    if (mAlertView && mAlertView->tag == kTimeUpTag) mAlertView->dismissWithClickedButtonIndex(0, true);
    mAlertView.reset();
}

void QXOnlineMockHallMediator::exitAsked() {
    // Stops everything with the countdown left visible. The notice says whether progress was
    // saved, and its kLeaveTag leads to leaveTheRoom.
    executrShutdownTimer(true);
    updateTimeOfQuestionTimed();
    if (auto timing = examClock()) timing->stop();
    mNotice = showNotice(
        progressSaved() ? std::string(kLeaveMessage) : unsavedMessage(kUnsavedLeaveMessage, kNotWritableLeaveMessage),
        "我知道了", kLeaveTag);
}

bool QXOnlineMockHallMediator::progressSaved() const {
    auto data = hallData();
    // With no hall proxy, progress counts as saved.
    return !data || data->progressSavedWithId(mSubjectId);
}

std::string QXOnlineMockHallMediator::unsavedMessage(const char* noRoom, const char* notWritable) const {
    auto data = hallData();
    // A NotWritable refusal yields the not-writable text followed by the database file's folder
    // path. Any other case, or no proxy, yields the no-room text.
    if (!data || data->progressRefusalWithId(mSubjectId) != fnd::WriteRefusal::NotWritable) return noRoom;
    return notWritable + data->localDatabase().file().parent_path().string();
}

// ---- entering and leaving -------------------------------------------------------------

void QXOnlineMockHallMediator::enterTheRoom(const std::shared_ptr<QXOnlineMockModel>& mock) {
    // A null mock only toasts kNoMock.
    if (!mock) {
        NavigationAccess::toastInTheMiddle(kNoMock);
        return;
    }
    auto data = hallData();
    if (!data) return;
    // A hall entered by a link or after phone binding comes before any list
    // brought the mock: its own length is the one to count down and hand in.
    auto lists = WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    // The mock's doTime is saved only when it is positive and the lists proxy holds no time above
    // 0 for it.
    if (lists && mock->doTime > 0 && lists->getExamTimeWithId(mock->questionSubjectId) <= 0)
        lists->saveExamTime(fnd::Array{fnd::Value(mock)});
    auto navigation = currentNavigation();
    // The loading box goes on the navigation view, and paperArrived hides it whatever the answer.
    if (navigation) makeLoadingActivity(navigation->view(), std::string(kPreparing));
    data->requestDataArrayModelWithSubjectId(
        mock->questionSubjectId,
        fnd::bindToOwner<const QXOnlineMockExaminationDatasModelPtr&>(
            this, [this, mock](const QXOnlineMockExaminationDatasModelPtr& paper) { paperArrived(mock, paper); }));
}

void QXOnlineMockHallMediator::paperArrived(const std::shared_ptr<QXOnlineMockModel>& mock,
                                            const QXOnlineMockExaminationDatasModelPtr& paper) {
    auto navigation = currentNavigation();
    if (navigation) hideLoadingActivity(navigation->view());
    auto hall = fetchExamHallVC();
    // No paper: toast kNoPaper and push nothing.
    if (!paper) {
        NavigationAccess::toastInTheMiddle(kNoPaper);
        return;
    }
    if (!navigation || !hall) return;
    hall->title = textfields::textOrEmpty(mock->subjectTitle);
    hall->setMHolderModel(paper);
    // A new answer sink for each entry; its wrong-paper, unsaved and written callbacks come back
    // here bound to this mediator.
    auto answers = std::make_shared<QXMocksHallAnswers>(paper);
    answers->onWrongPaper = fnd::bindToOwner<>(this, &QXOnlineMockHallMediator::wrongPaper);
    answers->onUnsaved = fnd::bindToOwner<>(this, &QXOnlineMockHallMediator::pickNotSaved);
    answers->onWritten = fnd::bindToOwner<>(this, &QXOnlineMockHallMediator::showWhetherSaved);
    hall->answerSink = answers;
    // The next hallComesOnScreen lands on the furthest answered question rather than the clock's
    // last index.
    mLandOnFurthest = true;
    const auto& stack = navigation->viewControllers();
    // Entered again while it is on the stack (a link from a screen above it): back to it, never pushed twice.
    if (std::find(stack.begin(), stack.end(), hall) != stack.end()) navigation->popToViewController(hall, true);
    else navigation->pushViewController(hall, true);
}

std::shared_ptr<QXOnlineMockHallViewController> QXOnlineMockHallMediator::fetchExamHallVC() {
    // The kept hall is the view component. A newly made one is also handed to the hall proxy as
    // the top hall.
    if (auto kept = std::dynamic_pointer_cast<QXOnlineMockHallViewController>(viewComponent())) return kept;
    auto hall = std::make_shared<QXOnlineMockHallViewController>();
    setViewComponent(hall);
    if (auto data = hallData()) data->setTopHallVC(hall);
    return hall;
}

void QXOnlineMockHallMediator::hallComesOnScreen(const mvc::Notification& notification) {
    long long subject = notification.type() == kShortCutSender ? mSubjectId : notification.body().integerValue();
    auto timing = examClock();
    auto data = hallData();
    if (!timing || !data) return;
    // With no notice up, no pause and no hand-in, the countdown restarts. Otherwise mSubjectId is
    // switched and the countdown is built and shown frozen.
    if (canRestartCountdown()) {
        executePowerUpTimer(subject);
    } else {
        // Paused or under a notice: the countdown shows, frozen.
        mSubjectId = subject;
        buildCountdown();
        if (mCountDownView) mCountDownView->setHidden(false);
    }
    overrideNavLeftButton();
    timing->resume();
    WQClient::getInstance()->sendNotification(kMocksExamTimerResumeNotification);
    // First, a question asked for by another screen wins and is consumed. Next, unless entering
    // afresh, the clock's index stays. Else the highest answered key wins, or 0 with none: answers
    // at 0, 3 and 7 land on 7.
    if (mAppointIndex >= 0) {
        long long index = mAppointIndex;
        mAppointIndex = -1;
        timing->noteAnswerQuestionTimeWithId(subject, index);
        showQuestion(index);
    } else if (!mLandOnFurthest && timing->getIndex() >= 0) {
        // Back from a screen over the hall (the note editor, the answer sheet,
        // the favourite chooser): the question the candidate was on stays.
        long long index = timing->getIndex();
        timing->noteAnswerQuestionTimeWithId(subject, index);
        WQClient::getInstance()->sendNotification(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(index));
    } else {
        auto answers = data->getAnswerMapViewModelWithId(subject);
        long long furthest = answers && !answers->empty() ? answers->rbegin()->first : 0;
        timing->noteAnswerQuestionTimeWithId(subject, furthest);
        WQClient::getInstance()->sendNotification(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(furthest));
        showQuestion(furthest);
    }
    // Cleared so that later returns keep the current question. The start time becomes this second
    // and the end time is cleared.
    mLandOnFurthest = false;
    data->setStartExamUnixTime(secondsNow(), subject);
    data->setEndExamUnixTime(0);
    showWhetherSaved();
}

void QXOnlineMockHallMediator::hallLeavesTheScreen() {
    // Hides the countdown and stores its time and the question's seconds. Then it force-saves the
    // answers and records the end time.
    executrShutdownTimer(false);
    if (mNavLeftButton) mNavLeftButton->setHidden(true);
    updateTimeOfQuestionTimed();
    if (auto timing = examClock()) timing->stop();
    if (auto data = hallData()) {
        data->forcedSaveAnswerWithSubjectId(mSubjectId);
        data->setStartExamUnixTime(0);
        data->setEndExamUnixTime(secondsNow());
    }
}

void QXOnlineMockHallMediator::enterBackground() {
    auto access = NavigationAccess::current();
    // Acts only when the hall is the active screen; otherwise going to the background leaves the
    // countdown alone.
    if (!access || !access->isActiveViewController(NavigationAccess::kindOf<QXOnlineMockHallViewController>())) return;
    executrShutdownTimer(false);
    updateTimeOfQuestionTimed();
    if (auto timing = examClock()) timing->stop();
    if (auto data = hallData()) data->forcedSaveAnswerWithSubjectId(mSubjectId);
}

void QXOnlineMockHallMediator::enterForeground() {
    auto access = NavigationAccess::current();
    auto top = access ? access->curTopViewController() : nullptr;
    // Acts only when the hall is on top.
    if (!fnd::isKindOf<QXOnlineMockHallViewController>(top)) return;
    // A paused countdown or one under a notice stays frozen on show.
    if (mCountDownView) mCountDownView->setHidden(false);
    if (canRestartCountdown()) executePowerUpTimer(mSubjectId);
}

bool QXOnlineMockHallMediator::hasNoticeUp() const {
    // Either this mediator's notice or its time-up alert, while visible.
    return (mNotice && mNotice->isVisible()) || (mAlertView && mAlertView->isVisible());
}

bool QXOnlineMockHallMediator::canRestartCountdown() const {
    if (hasNoticeUp()) return false;
    auto keys = shortCutKeys();
    // With no shortcut keys mediator, only this mediator's notices count.
    return !keys || (!keys->isPaused() && !keys->hasNoticeUp() && !keys->isHandingIn());
}

void QXOnlineMockHallMediator::backButtonPressed() {
    // Ignored while the exit button is hidden or any notice is up, here or in the shortcut keys.
    if (!mNavLeftButton || mNavLeftButton->isHidden() || hasNoticeUp()) return;
    auto keys = shortCutKeys();
    if (keys && keys->hasNoticeUp()) return;
    onExit();
}

void QXOnlineMockHallMediator::onExit() {
    // Whatever lies over the hall: the hand-in on its way is the sitting's end or gives it back.
    if (auto keys = shortCutKeys(); keys && keys->isHandingIn()) return;
    if (mNavLeftButton) mNavLeftButton->setHidden(true);
    // Sent as a notification, so the table's exitAsked handles it the same way as for any other
    // sender.
    WQClient::getInstance()->sendNotification(kMocksExistTheExaminationRoomVCNotification);
}

void QXOnlineMockHallMediator::leaveTheRoom() {
    auto navigation = currentNavigation();
    if (!navigation) return;
    // Pops to the first mocks main tab screen in the stack; when there is none, pops one screen.
    for (const auto& screen : navigation->viewControllers()) {
        if (fnd::isKindOf<QXMocksMainTabViewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
    navigation->popViewControllerAnimated(true);
}

void QXOnlineMockHallMediator::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long) {
    // Any button clears the notice reference. The warning notice restarts the countdown and the
    // clock, and the leave notice leaves the room.
    if (mNotice == alertView) mNotice.reset();
    if (alertView->tag == kWarningTag) {
        executePowerUpTimer(mSubjectId);
        if (auto timing = examClock()) timing->resume();
    } else if (alertView->tag == kLeaveTag) {
        leaveTheRoom();
    }
}

std::shared_ptr<ui::AlertView> QXOnlineMockHallMediator::showNotice(const std::string& message,
                                                                    const std::string& button, long tag) {
    auto notice =
        ui::AlertView::make(kNoticeTitle, message,
                            std::static_pointer_cast<ui::AlertViewDelegate>(self<QXOnlineMockHallMediator>()), button);
    notice->tag = tag;
    notice->show();
    return notice;
}

// ---- the countdown ---------------------------------------------------------------------

std::string QXOnlineMockHallMediator::labelText(long long seconds) {
    // Negative seconds show as 0:0; for example, 7199 shows as 119:59.
    seconds = std::max(seconds, 0LL);
    return fnd::format("%ld:%ld", seconds / 60, seconds % 60);
}

void QXOnlineMockHallMediator::buildCountdown() {
    auto navigation = currentNavigation();
    // Built once, and only when there is a navigation controller. It stays hidden until a power-up
    // or a frozen showing unhides it.
    if (mCountDownView || !navigation) return;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double barsHeight = kStatusBarHeight + kNavigationBarHeight;
    // The icon and the label are centred on y 42, the middle of the 44-tall bar under the 20-tall
    // status bar.
    const double middle = kStatusBarHeight + kNavigationBarHeight / 2;
    mCountDownView = std::make_shared<ui::View>(ui::Rect{width - kBarWidth, 0, kBarWidth, barsHeight});
    mCountDownView->setHidden(true);
    auto icon = std::make_shared<ui::ImageView>(ui::Rect{0, 36, 24, 24});
    icon->setImage(ui::Image::imageNamed("header_计时"));
    icon->setCenter({icon->center().x, middle});
    mCountDownView->addSubview(icon);
    mTimelabel = std::make_shared<ui::Label>(ui::Rect{25, 37, 62, 21});
    mTimelabel->setFont(ui::Font::systemFontOfSize(14));
    mTimelabel->setTextAlignment(ui::TextAlignment::Left);
    mTimelabel->setTextColor(ui::Color::whiteColor());
    mTimelabel->setCenter({mTimelabel->center().x, middle});
    // Placeholder until a power-up writes the stored time.
    mTimelabel->setText("119:59");
    mTimelabel->accessibilityIdentifier = "examCountdown";
    mCountDownView->addSubview(mTimelabel);
    navigation->view()->addSubview(mCountDownView);
}

void QXOnlineMockHallMediator::executePowerUpTimer(long long subjectId) {
    auto timing = examClock();
    if (!timing) return;
    buildCountdown();
    mSubjectId = subjectId;
    if (mCountDownView) {
        mCountDownView->setHidden(false);
        if (auto navigation = currentNavigation()) navigation->view()->bringSubviewToFront(mCountDownView);
    }
    // The stored seconds left. At 0 or below it goes straight to time up and starts no timer.
    mExamTime = timing->getExamSurplusTimeStrWithId(subjectId);
    if (mExamTime <= 0) {
        timeIsUp();
        return;
    }
    // The second in progress: a fresh two-hour mock reads 119:59 until its first tick.
    if (mTimelabel) mTimelabel->setText(labelText(mExamTime - 1));
    // Each tick updates the label and the unsaved line, then checks for the warning and the end.
    timing->powerUpExamTimeWithId(subjectId, fnd::bindToOwner<long long>(this, [this](long long remaining) {
                                      mExamTime = remaining;
                                      if (mTimelabel) mTimelabel->setText(labelText(mExamTime));
                                      // The tick's time left was stored, or not, before it was heard.
                                      showWhetherSaved();
                                      chekWarningTips(mExamTime);
                                  }));
}

void QXOnlineMockHallMediator::executrShutdownTimer(bool onShow) {
    if (mCountDownView) mCountDownView->setHidden(!onShow);
    auto timing = examClock();
    // Visibility is set first in every case. Without the clock, or for subject 0, nothing is
    // stopped.
    if (!timing || mSubjectId == 0) return;
    bool running = timing->hasCountdownWithId(mSubjectId);
    timing->shutDownExamTimerWIthId(mSubjectId);
    // Each tick is stored already; storing a countdown that is not running
    // would write a stale value over the clock's own (an expired mock stays expired).
    if (running) {
        timing->setExamSurplusTimeStrWithId(mSubjectId, mExamTime);
        showWhetherSaved();
    }
}

void QXOnlineMockHallMediator::chekWarningTips(long long remaining) {
    // Exactly at kWarningSeconds the countdown stops and the warning notice shows; its button
    // restarts the countdown.
    if (remaining == kWarningSeconds) {
        executrShutdownTimer(false);
        if (auto timing = examClock()) timing->stop();
        mNotice = showNotice(kWarningMessage, "我知道了", kWarningTag);
    } else if (remaining <= 0) {
        timeIsUp();
    }
}

void QXOnlineMockHallMediator::timeIsUp() {
    auto timing = examClock();
    if (timing) {
        // Stores 0 seconds left, so a later power-up comes straight back here.
        timing->shutDownExamTimerWIthId(mSubjectId);
        timing->setExamSurplusTimeStrWithId(mSubjectId, 0);
    }
    mExamTime = 0;
    if (mCountDownView) mCountDownView->setHidden(false);
    if (mTimelabel) mTimelabel->setText(labelText(0));
    updateTimeOfQuestionTimed();
    if (timing) timing->stop();
    auto keys = shortCutKeys();
    // A hand-in already under way ends the sitting, so no notice is shown.
    if (keys && keys->isHandingIn()) return;
    // At most one buttonless time-up alert. keys->userAssignment hands the paper in, and
    // handInAnswered later dismisses the alert.
    if (!mAlertView || !mAlertView->isVisible()) {
        mAlertView =
            ui::AlertView::make(kNoticeTitle, kTimeUpMessage,
                                std::static_pointer_cast<ui::AlertViewDelegate>(self<QXOnlineMockHallMediator>()), "");
        mAlertView->tag = kTimeUpTag;
        mAlertView->show();
    }
    if (keys) keys->userAssignment();
    else {
        // Nobody to hand in: never leave the buttonless notice up.
        mAlertView->dismissWithClickedButtonIndex(0, true);
        mAlertView.reset();
    }
}

// ---- pages, picks and jumps ------------------------------------------------------------

QXOnlineMockExaminationDatasModelPtr QXOnlineMockHallMediator::hallPaper() const {
    // The paper the kept hall holds, or null before any entry.
    auto hall = std::dynamic_pointer_cast<QXOnlineMockHallViewController>(viewComponent());
    return hall ? hall->mHolderModel : nullptr;
}

void QXOnlineMockHallMediator::updateTimeOfQuestionTimed() {
    auto timing = examClock();
    auto data = hallData();
    // Acts only for the subject the clock is timing, and never for subject 0.
    if (!timing || !data || timing->getSubjectId() != mSubjectId || mSubjectId == 0) return;
    long long index = timing->getIndex();
    long long seconds = timing->secondsSpentOnQuestionWithId(mSubjectId, index);
    auto answers = data->getAnswerMapViewModelWithId(mSubjectId);
    if (!answers) return;
    auto found = answers->find(index);
    // Written only when the question has an answer whose stored time differs, so the seconds of
    // unanswered questions are not recorded.
    if (found != answers->end() && found->second && found->second->doTime() != seconds) {
        data->setAnswerTimeWithId(mSubjectId, index, seconds);
        showWhetherSaved();
    }
}

void QXOnlineMockHallMediator::pageSettled(const mvc::Notification& notification) {
    // The body is the settled page's index path, and its row is the question index.
    auto path = notification.body().objectAs<ui::IndexPath>();
    auto paper = hallPaper();
    auto timing = examClock();
    if (!path || !paper || !timing) return;
    long long row = path->row;
    WQClient::getInstance()->sendNotification(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(row));
    // The question left keeps the seconds spent on it; the one on show starts counting.
    updateTimeOfQuestionTimed();
    timing->noteAnswerQuestionTimeWithId(paper->subjectId, row);
}

void QXOnlineMockHallMediator::pickNotSaved() {
    auto hall = fetchExamHallVC();
    auto navigation = currentNavigation();
    // Shown only while the hall is on top. The block it is given rereads the proxy for the
    // captured subject and tells whether progress is still unsaved.
    if (hall && navigation && navigation->topViewController() == hall)
        UnsavedProgressNotice::show(unsavedMessage(kUnsavedPickMessage, kNotWritablePickMessage),
                                    [subject = mSubjectId] {
                                        auto data = hallData();
                                        return data && !data->progressSavedWithId(subject);
                                    });
}

void QXOnlineMockHallMediator::showWhetherSaved() {
    auto hall = std::dynamic_pointer_cast<QXOnlineMockHallViewController>(viewComponent());
    if (!hall) return;
    std::optional<std::string> words;
    // When progress is saved, no words are passed.
    if (!progressSaved()) words = unsavedMessage(kUnsavedPickMessage, kNotWritablePickMessage);
    hall->showUnsavedProgress(words);
}

void QXOnlineMockHallMediator::wrongPaper() {
    // The notice's kLeaveTag leads to leaveTheRoom; its text depends on whether progress is saved.
    mNotice = showNotice(progressSaved() ? kWrongPaperMessage : kWrongPaperUnsavedMessage, "退出考场", kLeaveTag);
}

void QXOnlineMockHallMediator::jumpAfterPick(long long requested) {
    auto paper = hallPaper();
    auto data = hallData();
    if (!paper || !data) return;
    long long count = static_cast<long long>(paper->dataArray.size());
    if (count == 0) return;
    auto answers = data->getAnswerMapViewModelWithId(paper->subjectId);
    // When every question has an answer, the hand-in content is asked for instead of a jump.
    if (answers && static_cast<long long>(answers->size()) >= count) {
        // Every question answered, the pick that asked for this recorded already.
        WQClient::getInstance()->sendNotification(kMocksUserAssignmentContentNotification);
        return;
    }
    // A negative request goes to question 0.
    long long target = std::clamp(requested, 0LL, count - 1);
    // After the last page's choice there is no page further on: it stays.
    if (requested >= count) return;
    showQuestion(target);
}

void QXOnlineMockHallMediator::showQuestion(long long index) {
    auto hall = std::dynamic_pointer_cast<QXOnlineMockHallViewController>(viewComponent());
    auto paper = hallPaper();
    if (!hall || !paper || paper->dataArray.empty()) return;
    // The index is clamped into the paper; for example, 12 on a 10-question paper shows question
    // 9.
    long long target = std::clamp(index, 0LL, static_cast<long long>(paper->dataArray.size()) - 1);
    hall->scrollToQuestion(static_cast<long>(target), true);
}

// ---- the exit button -------------------------------------------------------------------

void QXOnlineMockHallMediator::overrideNavLeftButton() {
    auto navigation = currentNavigation();
    // Built once, when there is a navigation controller, covering 87 by 64 at the bar's left. Each
    // call unhides it and brings it to the front.
    if (!mNavLeftButton && navigation) {
        mNavLeftButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
        mNavLeftButton->setFrame({0, 0, kBarWidth, kStatusBarHeight + kNavigationBarHeight});
        mNavLeftButton->accessibilityIdentifier = "examExit";
        mNavLeftButton->addTarget(self<QXOnlineMockHallMediator>(), &QXOnlineMockHallMediator::onExit,
                                  ui::ControlEvent::TouchUpInside);
        navigation->view()->addSubview(mNavLeftButton);
    }
    if (mNavLeftButton) {
        mNavLeftButton->setHidden(false);
        if (navigation) navigation->view()->bringSubviewToFront(mNavLeftButton);
    }
}

// Looked up on the facade on every use; null when it is not registered.
std::shared_ptr<QXMocksTimeProxy> QXOnlineMockHallMediator::examClock() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
}

std::shared_ptr<QXMocksExamHallProxy> QXOnlineMockHallMediator::hallData() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
}
