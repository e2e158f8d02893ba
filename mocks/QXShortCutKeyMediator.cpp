/*
 * Carries out the exam hall's shortcut-bar and hand-in notifications. handleNotification first
 * drops per-user state after a login change, ignores bar touches while a hand-in is out, then
 * dispatches through a static name-to-handler table. The clock is stopped and started by posting
 * timer notifications, guarded by mIsPause so each stop or start goes out once, and tagged alerts
 * route their button choices through alertView_clickedButtonAtIndex. Papers and questions come
 * from the timer and exam-hall proxies, preferring the hall screen's own paper to a database read.
 * Favourite and note changes carry ReadingOrder tickets and OnTheirWay passes, and their answers
 * are written into the paper, the database and the row's button states.
 */
#include "mocks/QXShortCutKeyMediator.h"

#include <algorithm>
#include <set>

#include "core/TextFields.h"
#include "core/CurrentUserInfo.h"
#include "core/HandedInAlready.h"
#include "core/NavigationAccess.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "core/WaitingStatus.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/answers/QXMocksAnswerResultViewModel.h"
#include "mocks/bars/QXBarFavouriteAnswer.h"
#include "questions/toolbar/YVButtonBar.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/draft/QXDraftPaperView.h"
#include "mocks/QXMocksMediatorSupport.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"
#include "mocks/hall/QXOnlineMockHallViewController.h"
#include "mocks/sheet/QXAnswerSheetViewController.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"

// Registers the class under its own name so the facade can create it by that name.
QD_REGISTER_CLASS(QXShortCutKeyMediator);

namespace {

using mockmediator::currentNavigation;
using mockmediator::pushAnimated;
using mockmediator::send;

// Passed as the sender of the timer notifications this mediator posts.
constexpr const char* kSender = "QXShortCutKeyMediator";

// Indices of the extra row's buttons. They are the body of the status-change notification, and
// readQuestionAgain uses them to decide which button's state to refresh.
constexpr long kFavouriteButton = 0;
constexpr long kNoteButton = 3;

// Failure reasons. handInFailed joins one of them, after a Chinese comma, with kKept or kNotKept
// to form the alert text.
constexpr const char* kTransportFailure = "网络异常，交卷失败";
constexpr const char* kNoScore = "交卷失败，没有收到成绩";
constexpr const char* kNoSubject = "交卷失败，试卷错误";
constexpr const char* kKept = "答案和剩余时间已保存，请重新交卷。";
constexpr const char* kNotKept = "答案和剩余时间未能保存，请重新交卷。";

// Each proxy is looked up by name on every call, so a proxy removed from the client shows up here
// as nullptr rather than as a stale pointer.
std::shared_ptr<QXMocksTimeProxy> examClock() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
}

std::shared_ptr<QXMocksExamHallProxy> hallData() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
}

// nullptr when there is no hall data, or when the top hall controller is not a
// QXOnlineMockHallViewController.
std::shared_ptr<QXOnlineMockHallViewController> hallScreen() {
    auto data = hallData();
    return data ? std::dynamic_pointer_cast<QXOnlineMockHallViewController>(data->topHallVC()) : nullptr;
}

// A question as the hall's readings name it.
std::string itemKey(long long questionId) { return std::to_string(questionId); }

// A change of a question's favourite, or of its note, as the order of their answers names it.
std::string changeKey(long long questionId, bool aboutTheNote) {
    // Favourite and note changes keep separate orders: for question 42 the keys are "favourite:42"
    // and "note:42", so a note save never makes a favourite answer look old.
    return (aboutTheNote ? "note:" : "favourite:") + std::to_string(questionId);
}

// 0 stands for no logged-in user, so logging out also counts as a user change in followTheUser.
long long currentUserId() {
    auto user = CurrentUserInfo::current();
    return user ? user->userId() : 0;
}

}  // namespace

// Records the starting user so the first notification does not wipe state as if the user had
// changed.
void QXShortCutKeyMediator::initializeMediator() { mUserId = currentUserId(); }

const mvc::NotificationTable<QXShortCutKeyMediator>& QXShortCutKeyMediator::notifications() {
    using Self = QXShortCutKeyMediator;
    // Built once. The same table supplies both the subscribed names and the dispatch, so adding a
    // row does both.
    static const mvc::NotificationTable<Self> table{
        {kMocksShowDraftPaperNotification, &Self::showDraftPaperView},
        {kMocksShowSolutionCardNotification, &Self::showSolutionCard},
        {kMocksPlayAndPauseActionNotification, &Self::restAWhile},
        {kMocksUserAssignmentContentNotification, &Self::checkUserAssignment},
        {kMocksMoreShortCutMenuControlNotification, &Self::showMoreView},
        {kMocksUserCollectionContentNotification, &Self::collectionFavorite},
        {kMocksUserSharedContentNotification, &Self::userShare},
        {kMocksUserErrorCorrectionNotification, &Self::correctMistake},
        {kMocksUserDoneContentNoteNotification, &Self::noteQuestionContent},
        {kMocksUpdateShortCutkeyStatusNotification,
         [](Self& self, const mvc::Notification& notification) {
             // The body is the index of the question now shown, and both row buttons are refreshed
             // for it.
             long long index = notification.body().integerValue();
             self.checkRemberStatus(index);
             self.checkNoteStatus(index);
         }},
        // A new exam, or the hall left: the next pause is a pause of its own.
        {kMocksEnterTheExaminationRoomVCNotification, &Self::forgetThePause},
        {kMocksExistTheExaminationRoomVCNotification, &Self::forgetThePause},
    };
    return table;
}

// Interests are exactly the table's names.
std::vector<std::string> QXShortCutKeyMediator::listNotificationInterests() { return notifications().names(); }

void QXShortCutKeyMediator::handleNotification(const mvc::Notification& notification) {
    // Runs before any handler, so a login change clears the previous user's drafts and pause
    // before this notification acts.
    followTheUser();
    // Only bar touches are dropped during a hand-in. Status updates and hall enter/exit still get
    // through.
    if (isBarTouch(notification.name()) && isHandingIn()) return;
    notifications().dispatch(*this, notification);
}

// What the two bars' buttons and the sheet's hand-in post: while a hand-in
// is out none of them acts, whatever lies over the hall (a passing status
// lets touches through), so the hall gives back after a failure exactly
// what it handed in, with no editor, sheet or alert opened meanwhile.
bool QXShortCutKeyMediator::isBarTouch(const std::string& name) {
    // Every table name except the status update and the hall enter/exit notifications.
    static const std::set<std::string, std::less<>> touches{
        kMocksShowDraftPaperNotification,          kMocksShowSolutionCardNotification,
        kMocksPlayAndPauseActionNotification,      kMocksUserAssignmentContentNotification,
        kMocksMoreShortCutMenuControlNotification, kMocksUserCollectionContentNotification,
        kMocksUserSharedContentNotification,       kMocksUserErrorCorrectionNotification,
        kMocksUserDoneContentNoteNotification,
    };
    return touches.count(name) > 0;
}

// The stop is sent only if the clock was not already paused. The alert's single button resumes it
// through kRestTag.
void QXShortCutKeyMediator::restAWhile() {
    pauseCountDownTime();
    mAlert = showAlert(kRestMessage, kGoOn, "", kRestTag);
}

// Clears the flag without posting anything, so the next pause in a fresh hall does send the
// shutdown.
void QXShortCutKeyMediator::forgetThePause() { mIsPause = false; }

// Compares the current user id with the one last seen. On a change it resets the pause flag,
// removes every draft view and forgets the last subject.
void QXShortCutKeyMediator::followTheUser() {
    long long user = currentUserId();
    if (user == mUserId) return;
    mUserId = user;
    mIsPause = false;
    clearDraftPaperViewMap();
    mLastSubjectId = 0;
}

// ---- pause and the alerts --------------------------------------------------------------

void QXShortCutKeyMediator::pauseCountDownTime() {
    // A second pause while paused sends nothing, so one resume is enough to undo it.
    if (mIsPause) return;
    mIsPause = true;
    send(kMocksExamTimerShutdownNotification, {}, kSender);
}

void QXShortCutKeyMediator::resumeCountDownTime() {
    // Does nothing when not paused, so a resume never starts a clock that this mediator did not
    // stop.
    if (!mIsPause) return;
    mIsPause = false;
    send(kMocksExamTimerPowerUpNotification, {}, kSender);
}

// True only while the stored alert is still visible. It is cleared once a button of that alert is
// chosen.
bool QXShortCutKeyMediator::hasNoticeUp() const { return mAlert && mAlert->isVisible(); }

std::shared_ptr<ui::AlertView> QXShortCutKeyMediator::showAlert(const std::string& message, const std::string& left,
                                                                const std::string& right, long tag) {
    // An empty right title gives a one-button alert. The button indices are left = 0, then the
    // right one = 1.
    std::vector<std::string> others;
    if (!right.empty()) others.push_back(right);
    // The mediator itself is the delegate, so every alert's choice comes back to
    // alertView_clickedButtonAtIndex, told apart by its tag.
    auto alert = ui::AlertView::make(kNoticeTitle, message,
                                     std::static_pointer_cast<ui::AlertViewDelegate>(self<QXShortCutKeyMediator>()),
                                     left, others);
    alert->tag = tag;
    alert->show();
    return alert;
}

void QXShortCutKeyMediator::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                           long buttonIndex) {
    // Only the stored alert is forgotten. An older alert's answer does not clear a newer one.
    if (alertView == mAlert) mAlert.reset();
    switch (alertView->tag) {
    case kRestTag: resumeCountDownTime(); break;
    // Blank paper: button 0 (exit) leaves the hall, button 1 (go on) restarts the clock.
    case kBlankTag:
        if (buttonIndex == 0) leaveTheHall();
        else resumeCountDownTime();
        break;
    // Unfinished paper: button 1 (confirm) hands in, button 0 (cancel) restarts the clock.
    case kUnfinishedTag:
        if (buttonIndex == 1) userAssignment();
        else resumeCountDownTime();
        break;
    // The retry button sits at index 1 when time is left and at index 0 when it is not, so the
    // choice is matched by its title rather than its index.
    case kHandInFailedTag:
        if (alertView->buttonTitleAtIndex(buttonIndex) == kRetry) userAssignment();
        else resumeCountDownTime();
        break;
    // Opens the results of the sitting recorded by handedInAlready.
    case kHandedInTag: send(kPushToOnlineMockExamResultsVCNotification, fnd::Value(mHandedInSubjectId)); break;
    default: break;
    }
}

void QXShortCutKeyMediator::leaveTheHall() {
    // Leaving clears the flag without restarting the clock, so the next hall's first pause sends
    // its shutdown.
    mIsPause = false;
    if (auto navigation = currentNavigation()) navigation->popViewControllerAnimated(true);
}

// ---- the hand-in -----------------------------------------------------------------------

long long QXShortCutKeyMediator::unansweredCount(long long questions, long long answered) {
    // Never negative: 20 questions with 15 answers gives 5, and 20 questions with 23 answers gives
    // 0, which hands in at once.
    return std::max(questions - answered, 0LL);
}

QXOnlineMockExaminationDatasModelPtr QXShortCutKeyMediator::hallPaper() const {
    auto hall = hallScreen();
    // nullptr when no hall screen is on top.
    return hall ? hall->mHolderModel : nullptr;
}

// The exam-hall data knows: from the post until its answer is heard.
bool QXShortCutKeyMediator::isHandingIn() const {
    auto paper = hallPaper();
    auto data = hallData();
    // False when there is no hall paper or no hall data, so bar touches are then never blocked.
    return paper && data && data->handInOutWithId(paper->subjectId);
}

void QXShortCutKeyMediator::checkUserAssignment() {
    // A second tap during a hand-in does nothing and does not pause the clock again.
    if (isHandingIn()) return;
    auto paper = hallPaper();
    auto data = hallData();
    if (!paper || !data) return;
    // The clock stops before any alert, and each alert's refusal resumes it through its tag.
    pauseCountDownTime();
    auto answers = data->getAnswerMapViewModelWithId(paper->subjectId);
    // Answered means the number of entries in the paper's answer map. A missing map counts as
    // none.
    long long answered = answers ? static_cast<long long>(answers->size()) : 0;
    if (answered == 0) {
        mAlert = showAlert(kBlankMessage, "退出", kGoOn, kBlankTag);
        return;
    }
    // The count comes from the paper's question array. Example: 30 questions with 28 answers gives
    // 2 in the unfinished message.
    long long unanswered = unansweredCount(static_cast<long long>(paper->dataArray.size()), answered);
    if (unanswered >= 1) {
        mAlert = showAlert(fnd::format(kUnfinishedMessage, unanswered), "取消", "确定", kUnfinishedTag);
        return;
    }
    userAssignment();
}

void QXShortCutKeyMediator::userAssignment() {
    // Guards both the alert's confirm and time-up against a second hand-in of the same paper.
    if (isHandingIn()) return;
    auto paper = hallPaper();
    long long subjectId = paper ? paper->subjectId : 0;
    auto data = hallData();
    if (subjectId < 1 || !data) {
        // Nothing goes out, yet the hand-in answers: no notice waits for ever.
        send(kUserAssignmentCallbackNotification);
        handInFailed(kNoSubject, subjectId);
        return;
    }
    // Kept until handInAnswered ends it. The clear mask covers the window while the request is
    // out.
    mHandInStatus = WaitingStatus::show(kHandingIn, ui::StatusHUD::MaskType::Clear);
    data->userAssignmentWithParameters(
        subjectId, fnd::bindToOwner<const ServerAnswer&>(
                       this, [this, subjectId](const ServerAnswer& answer) { handInAnswered(subjectId, answer); }));
}

void QXShortCutKeyMediator::handInAnswered(long long subjectId, const ServerAnswer& answer) {
    // The status ends and the hall is told before the answer is examined, so every branch below
    // finds them done.
    if (mHandInStatus) mHandInStatus->end();
    mHandInStatus.reset();
    send(kUserAssignmentCallbackNotification);
    // Checked before the failure branches, so a sitting handed in already is reported as such and
    // not as a failed hand-in.
    if (saysHandedInAlready(answer)) {
        handedInAlready(subjectId);
        return;
    }
    if (!answer) {
        handInFailed(
            answer.error().failed() ? std::string(kTransportFailure) : answer.error().textOr(kTransportFailure),
            subjectId);
        return;
    }
    fnd::Value score = answer->data().safeObjectForKey("examScore");
    // A reply without a dictionary examScore counts as a failure, with the candidate kept in the
    // hall.
    if (!score.isDictionary()) {
        handInFailed(kNoScore, subjectId);
        return;
    }
    // A completed hand-in ends the pause flag. The clock is not restarted, since the hall is being
    // left.
    mIsPause = false;
    if (score.safeObjectForKey("isExamScorePublish").boolValue()) {
        send(kPushToOnlineMockExamResultsVCNotification, fnd::Value(subjectId));
        return;
    }
    // Score not yet published: the waiting screen is pushed with the publish time as its tip.
    auto waiting = std::make_shared<QXOnlineMockAssignmentViewController>();
    // A time not sent (or null) is no text: the waiting screen then says "即将".
    waiting->setTipsContent(textfields::textOrEmpty(score.safeObjectForKey("examScorePublishTime")));
    pushAnimated(waiting);
}

void QXShortCutKeyMediator::handedInAlready(long long subjectId) {
    // Handed in already counts as finished, so the pause flag is cleared like after a completed
    // hand-in.
    mIsPause = false;
    mHandedInSubjectId = subjectId;
    mAlert = showAlert(kHandedInMessage, "我知道了", "", kHandedInTag);
}

void QXShortCutKeyMediator::handInFailed(const std::string& reason, long long subjectId) {
    // The candidate stays in the hall with the clock stopped until they choose.
    mIsPause = true;
    auto timing = examClock();
    // Time is counted as left only with a clock, a valid subject and a remaining value above zero.
    bool timeLeft = timing && subjectId > 0 && timing->getExamSurplusTimeStrWithId(subjectId) > 0;
    auto data = hallData();
    // With no hall data or no valid subject, the message says the answers were kept.
    bool kept = !data || subjectId < 1 || data->progressSavedWithId(subjectId);
    std::string message = reason + "，" + (kept ? kKept : kNotKept);
    // With time left the buttons are "go on" (index 0) and retry (index 1). Without time, retry is
    // the only button.
    mAlert = timeLeft ? showAlert(message, kGoOn, kRetry, kHandInFailedTag)
                      : showAlert(message, kRetry, "", kHandInFailedTag);
}

// ---- the paper on show -----------------------------------------------------------------

long long QXShortCutKeyMediator::currentIndex() const {
    auto timing = examClock();
    // -1 without a clock, which questionAt turns into nullptr.
    return timing ? timing->getIndex() : -1;
}

QXOnlineMockExaminationDatasModelPtr QXShortCutKeyMediator::runningPaper() const {
    auto timing = examClock();
    auto data = hallData();
    if (!timing || !data) return nullptr;
    // The hall's own paper while it is the one timed: no database read per tap.
    auto shown = hallPaper();
    // The hall screen's paper is used only when its subject is the one the clock is timing.
    if (shown && shown->subjectId == timing->getSubjectId()) return shown;
    return data->getOnlineExaminationDatasModelWithSubjectId(timing->getSubjectId());
}

QXOnlineMockExaminationPapersModelPtr QXShortCutKeyMediator::questionAt(long long index) const {
    auto paper = runningPaper();
    // Out-of-range indices, including -1, give nullptr rather than an element.
    if (!paper || index < 0 || index >= static_cast<long long>(paper->dataArray.size())) return nullptr;
    return paper->dataArray[static_cast<size_t>(index)];
}

// ---- draft paper and answer sheet ------------------------------------------------------

void QXShortCutKeyMediator::showDraftPaperView() {
    auto timing = examClock();
    auto navigation = currentNavigation();
    if (!timing || !navigation) return;
    long long subjectId = timing->getSubjectId();
    // Moving to another subject removes every draft from the previous subject first.
    if (mLastSubjectId >= 1 && mLastSubjectId != subjectId) clearDraftPaperViewMap();
    mLastSubjectId = subjectId;
    // One draft per question of the subject: index 2 of subject 7 gives key 27.
    long long key = timing->getIndex() * 10 + subjectId;
    // operator[] inserts an empty slot when the key is new. It is filled from the nib below or
    // erased again.
    auto& paper = mDraftPaperViewMap[key];
    if (!paper) {
        if (auto made = QXDraftPaperView::loadFromNib()) {
            made->setFrame(ui::Screen::mainScreen().bounds());
            paper = made;
        }
    }
    if (!paper) {
        // A nib that fails to load leaves no empty entry in the map.
        mDraftPaperViewMap.erase(key);
        return;
    }
    // Added to the navigation view once. Later taps only bring the draft to the front and unhide
    // it.
    if (paper->superview() != navigation->view()) navigation->view()->addSubview(paper);
    navigation->view()->bringSubviewToFront(paper);
    paper->setHidden(false);
}

void QXShortCutKeyMediator::clearDraftPaperViewMap() {
    for (auto& [key, paper] : mDraftPaperViewMap)
        if (paper) paper->removeFromSuperview();
    mDraftPaperViewMap.clear();
}

void QXShortCutKeyMediator::showSolutionCard() {
    auto access = NavigationAccess::current();
    auto timing = examClock();
    if (!access || !timing) return;
    // No second sheet is pushed when one is already on top.
    if (fnd::isKindOf<QXAnswerSheetViewController>(access->curTopViewController())) return;
    auto sheet = std::make_shared<QXAnswerSheetViewController>();
    // The sheet shows the subject the clock is timing.
    sheet->setViewModel(std::make_shared<QXMocksAnswerResultViewModel>(timing->getSubjectId(), 0));
    pushAnimated(sheet);
}

// ---- the extra row ---------------------------------------------------------------------

void QXShortCutKeyMediator::showMoreView() {
    // Both buttons are refreshed before the row toggles, so it slides in already showing the
    // question's state.
    long long index = currentIndex();
    checkRemberStatus(index);
    checkNoteStatus(index);
    actionAnimationWithMoreView();
}

void QXShortCutKeyMediator::actionAnimationWithMoreView() {
    auto hall = hallScreen();
    auto row = hall ? hall->shortCutMoreKeyView() : nullptr;
    if (!row) return;
    // Each call toggles the row: shown slides in, otherwise slides out.
    mIsMore = !mIsMore;
    // Example: a 375-wide screen and a 300-wide row. The row starts centred at 525, fully off the
    // right edge, and slides to 225, flush with the right edge.
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    const double width = row->frame().size.width;
    const double middle = row->center().y;
    if (mIsMore) {
        row->setHidden(false);
        row->setCenter({screenWidth + width / 2, middle});
        ui::View::animateWithDuration(
            0.3, 0, 0.5, 0.35, ui::AnimationOption::CurveLinear,
            // The animation block runs at once.
            [row, screenWidth, width, middle] {
                // The row's vertical centre is kept and only its x changes.
                row->setCenter({screenWidth - width / 2, middle});
            },
            nullptr);
        return;
    }
    ui::View::animateWithDuration(
        0.8, 0, 0.5, 0.35, ui::AnimationOption::CurveLinear,
        [row, screenWidth, width, middle] {
            // Sliding out returns the centre to the off-screen position and takes 0.8 seconds
            // against 0.3 for sliding in.
            row->setCenter({screenWidth + width / 2, middle});
        },
        fnd::bindToOwner<bool>(this, [this](bool) {
            // Shown again meanwhile: it stays. The row is the hall's own, asked
            // for again, since the hall may have gone meanwhile.
            auto hall = hallScreen();
            auto shown = hall ? hall->shortCutMoreKeyView() : nullptr;
            // Hidden only if the row was not toggled back in before the slide ended.
            if (shown && !mIsMore) shown->setHidden(true);
        }));
}

// ---- button states ---------------------------------------------------------------------

void QXShortCutKeyMediator::checkRemberStatus(long long index) {
    auto question = questionAt(index);
    // The button index is the body and "1" or "0" is the state. A missing question shows the
    // button off.
    send(kMocksMoreSingleButtonStatusChangeNotification, fnd::Value(static_cast<long long>(kFavouriteButton)),
         question && question->isFavourite() ? "1" : "0");
}

void QXShortCutKeyMediator::checkNoteStatus(long long index) {
    auto question = questionAt(index);
    send(kMocksMoreSingleButtonStatusChangeNotification, fnd::Value(static_cast<long long>(kNoteButton)),
         question && question->hasNote() ? "1" : "0");
}

QXOnlineMockExaminationDatasModelPtr QXShortCutKeyMediator::paperOf(long long subjectId) const {
    auto shown = hallPaper();
    // The hall's in-memory paper is preferred so a change lands in what the hall shows. Otherwise
    // the stored paper for that subject is used.
    if (shown && shown->subjectId == subjectId) return shown;
    auto data = hallData();
    return data ? data->getOnlineExaminationDatasModelWithSubjectId(subjectId) : nullptr;
}

bool QXShortCutKeyMediator::isOnShow(long long questionId) const {
    // False when no question is at the clock's index.
    auto question = questionAt(currentIndex());
    return question && question->questionId == questionId;
}

void QXShortCutKeyMediator::takeChange(long long subjectId, long long questionId, const YVStudyRecordChange& change,
                                       const ReadingOrder::Ticket& sent) {
    // A newer change of the same was answered first: the server holds that one, and so does the paper.
    if (change.accepted() && !changes_.take(sent)) return;
    // Readings of the question sent before this answer hold what the server had before it.
    if (change.accepted()) readings_.changeAnswered(itemKey(questionId));
    auto paper = paperOf(subjectId);
    auto data = hallData();
    if (!paper || !data) return;
    // The question is found by id, not by index, since the paper may not be the one on show.
    auto found = std::find_if(paper->dataArray.begin(), paper->dataArray.end(), [questionId](const auto& question) {
        return question && question->questionId == questionId;
    });
    if (found == paper->dataArray.end()) return;
    // Both the favourite record and the note record are offered the change.
    QXOnlineMockRemeberModel::takeChange((*found)->remember, change);
    QXOnlineMockNoteModel::takeChange((*found)->note, change);
    // The favourite and note records survive leaving the hall: a stored paper is never fetched again.
    data->insertDataHolderModelToDB(paper);
    // Only the button the change concerns is refreshed, for the question now on show.
    if (change.aboutTheNote()) checkNoteStatus(currentIndex());
    else checkRemberStatus(currentIndex());
}

void QXShortCutKeyMediator::readQuestionAgain(long long subjectId, long long questionId, long buttonIndex,
                                              OnTheirWay<long long>::PassPtr readingFirst,
                                              std::function<void(bool)> read) {
    auto data = hallData();
    if (!data) {
        // Without data the tap's pass still lands and the caller hears "not read", so nothing
        // waits for ever.
        if (readingFirst) readingFirst->land();
        if (read) read(false);
        return;
    }
    // The ticket is taken before the request, so any change answered or reading taken meanwhile
    // makes this reading old.
    auto ticket = readings_.sending(itemKey(questionId));
    data->userGetOneQuestionDetails(
        questionId, fnd::bindToOwner<const QXOnlineMockExaminationPapersModelPtr&>(
                        this, [this, subjectId, questionId, buttonIndex, readingFirst, ticket,
                               read = std::move(read)](const QXOnlineMockExaminationPapersModelPtr& fresh) {
                            // Landed first: a tap acted on after a reading first takes it again.
                            if (readingFirst) readingFirst->land();
                            // A reply for another question, or an empty one, counts as not read.
                            const bool came = fresh && fresh->questionId == questionId;
                            if (came && !readings_.take(ticket)) {
                                // Older than what the paper holds (a newer change was answered, or
                                // a newer reading taken): nothing is written, in memory or the file.
                                if (read) read(true);
                                return;
                            }
                            auto paper = came ? paperOf(subjectId) : nullptr;
                            auto data = hallData();
                            bool taken = false;
                            if (paper && data) {
                                for (auto& question : paper->dataArray) {
                                    if (question && question->questionId == questionId) {
                                        // The whole question model in the paper is replaced by the
                                        // fresh one.
                                        question = fresh;
                                        taken = true;
                                        break;
                                    }
                                }
                            }
                            // When the question is no longer in the paper, nothing is written and
                            // read hears false.
                            if (taken) {
                                data->insertDataHolderModelToDB(paper);
                                if (buttonIndex == kNoteButton) checkNoteStatus(currentIndex());
                                else checkRemberStatus(currentIndex());
                            }
                            if (read) read(taken);
                        }));
}

// ---- favourite, share, error report, note ----------------------------------------------

YVQuestionActions::Item QXShortCutKeyMediator::itemOf(const QXOnlineMockExaminationPapersModel& question,
                                                      long long moduleId) {
    YVQuestionActions::Item item;
    // Ids travel as text. A question without a note gives an empty note and an empty note id.
    item.id = fnd::format("%ld", question.questionId);
    item.moduleId = fnd::format("%ld", moduleId);
    item.note = question.note ? question.note->note : std::string();
    item.noteId = question.note ? fnd::format("%ld", question.note->id) : std::string();
    item.favourite = question.isFavourite();
    // The stale flags come from the records, so the editor and chooser can tell when to read
    // first.
    item.favouriteMayBeStale = QXOnlineMockRemeberModel::mayBeStale(question.remember);
    item.noteMayBeStale = QXOnlineMockNoteModel::mayBeStale(question.note);
    return item;
}

YVQuestionActions::Comeback QXShortCutKeyMediator::comeback(long long subjectId, long long questionId,
                                                            long buttonIndex) {
    // The editor or the chooser opened now sends its change after every one sent before.
    auto sent = changes_.sending(changeKey(questionId, buttonIndex == kNoteButton));
    return {nullptr, nullptr,
            fnd::bindToOwner<const YVStudyRecordChange&>(
                this, [this, subjectId, questionId, buttonIndex, sent](const YVStudyRecordChange& change) {
                    takeChange(subjectId, questionId, change, sent);
                    // Only the answer can ask for a reading again. That reading carries no tap
                    // pass and no follow-up.
                    if (change.readAgain) readQuestionAgain(subjectId, questionId, buttonIndex, nullptr);
                })};
}

void QXShortCutKeyMediator::collectionFavorite() { favouriteOnShow(); }

void QXShortCutKeyMediator::favouriteOnShow() {
    auto paper = runningPaper();
    auto question = questionAt(currentIndex());
    auto data = hallData();
    if (!paper || !question || !data) return;
    // The paper's module id is copied onto the question before it is described and sent.
    question->moduleId = paper->moduleId;
    const long long questionId = question->questionId;
    const long long subjectId = paper->subjectId;
    // Until its answer the record says what the last favourite was sent against.
    if (favouritesOnTheirWay_.contains(questionId)) return;
    const auto item = itemOf(*question, paper->moduleId);
    // Acting on a favourite that may be stale would send what was done already.
    if (item.favouriteMayBeStale) {
        // A null pass means a reading first is already out for this question, so this tap does
        // nothing.
        auto reading = favouritesReadFirst_.take(questionId);
        if (!reading) return;
        // Then acted on as the record stands: a reading dropped for a newer
        // note leaves the favourite as unsure as it was, and it is read again.
        readQuestionAgain(subjectId, questionId, kFavouriteButton, std::move(reading), [this, questionId](bool read) {
            // Acts again only once read and only if that question is still on show. A still-stale
            // record reads once more.
            if (read && isOnShow(questionId)) favouriteOnShow();
        });
        return;
    }
    // Taken before the chooser may open instead: then it lands as this returns.
    auto pass = favouritesOnTheirWay_.take(questionId);
    // The hall's own requests file and drop it ("remember/add", "remember/cancel").
    actions_->favourite(item, comeback(subjectId, questionId, kFavouriteButton), currentNavigation(),
                        [this, &data, &question, &pass, subjectId, questionId](bool cancel) {
                            // Each request takes its own ticket, so a chooser change sent earlier
                            // cannot outrank it.
                            auto sent = changes_.sending(changeKey(questionId, false));
                            auto answered = fnd::bindToOwner<const ServerAnswer&>(
                                this, [this, subjectId, questionId, cancel, pass, sent](const ServerAnswer& answer) {
                                    favouriteAnswered(subjectId, questionId, cancel, answer, pass, sent);
                                });
                            if (cancel) {
                                // A cancel names only the item type and question id. An add also
                                // sends the module id and an empty favourite id.
                                data->userCancelCollectionQuestionContent(
                                    fnd::Dictionary{{"itemType", "0"}, {"itemId", questionId}}, answered);
                            } else {
                                data->userCollectionQuestionContent(fnd::Dictionary{{"itemType", "0"},
                                                                                    {"itemId", questionId},
                                                                                    {"moduleId", question->moduleId},
                                                                                    {"favoriteId", ""}},
                                                                    answered);
                            }
                        });
}

void QXShortCutKeyMediator::favouriteAnswered(long long subjectId, long long questionId, bool cancel,
                                              const ServerAnswer& answer, const OnTheirWay<long long>::PassPtr& pass,
                                              const ReadingOrder::Ticket& sent) {
    // QXBarFavouriteAnswer decides what the answer means. It applies an accepted or refused change
    // through takeChange and can ask for a reading again.
    QXBarFavouriteAnswer::handle(
        answer, cancel, pass,
        [this, subjectId, questionId, &sent](const YVStudyRecordChange& change) {
            takeChange(subjectId, questionId, change, sent);
        },
        [this, subjectId, questionId] { readQuestionAgain(subjectId, questionId, kFavouriteButton, nullptr); });
}

void QXShortCutKeyMediator::userShare() {
    // A negative clock index is read as the first question.
    auto question = questionAt(std::max(currentIndex(), 0LL));
    auto config = QXSystemConfig::sharedQXSystemConfig();
    if (!question || !config) return;
    // The link is the configured home URL followed by "question/" and the id: for question 42 it
    // ends in "question/42".
    fnd::Dictionary body{{"shareURL", fnd::format("%@question/%ld", config->HomeUrl(), question->questionId)}};
    // Only the first title's content is shared. A question without titles gives a body without
    // "shareContent".
    if (!question->questionTitles.empty() && question->questionTitles.front())
        body.set("shareContent", question->questionTitles.front()->content);
    body.set("shareTitle", "QuorexDurel");
    auto access = NavigationAccess::current();
    // "presentVC" is set only when there is a top controller.
    if (auto top = access ? access->curTopViewController() : nullptr) body.set("presentVC", fnd::Value(top));
    send(kOnlineMockUMShareNotification, fnd::Value(std::move(body)));
}

void QXShortCutKeyMediator::correctMistake() {
    auto paper = runningPaper();
    auto question = questionAt(std::max(currentIndex(), 0LL));
    if (!paper || !question) return;
    // Opens the editor with true and an empty comeback, for the error report.
    actions_->openEditor(itemOf(*question, paper->moduleId), true, {}, currentNavigation());
}

void QXShortCutKeyMediator::noteQuestionContent() { noteOnShow(); }

void QXShortCutKeyMediator::noteOnShow() {
    auto paper = runningPaper();
    auto question = questionAt(std::max(currentIndex(), 0LL));
    if (!paper || !question) return;
    const long long questionId = question->questionId;
    const long long subjectId = paper->subjectId;
    const auto item = itemOf(*question, paper->moduleId);
    // A note whose id is not known would be saved as a second note.
    if (item.noteMayBeStale) {
        auto reading = notesReadFirst_.take(questionId);
        if (!reading) return;
        // Reopens the editor only if the reading arrived and the question is still on show.
        readQuestionAgain(subjectId, questionId, kNoteButton, std::move(reading), [this, questionId](bool read) {
            if (read && isOnShow(questionId)) noteOnShow();
        });
        return;
    }
    // The comeback carries a note ticket, so of two saves of the same note the newer answer
    // stands.
    actions_->openEditor(item, false, comeback(subjectId, questionId, kNoteButton), currentNavigation());
}
