/*
 * Runs one countdown mission per subject on mExamMaster; the block shares a Countdown that holds
 * the starting user, subject, remaining seconds and callback. Each tick takes a second off, stores
 * it, calls back and ends at 0. Question timing goes to mQuestionTimer, with the user id read at
 * each call.
 */
#include "mocks/clock/QXMocksTimeProxy.h"

#include "core/CurrentUserInfo.h"
#include "core/WQClient.h"
#include "mocks/clock/QXMocksSurplusTime.h"
#include "mocks/lists/QXMocksProxy.h"
#include "platform/foundation/Format.h"

QD_REGISTER_CLASS(QXMocksTimeProxy);

QXMocksTimeProxy::~QXMocksTimeProxy() {
    // This guards against initializeProxy never having run.
    if (mExamMaster) mExamMaster->stop();
}

void QXMocksTimeProxy::initializeProxy() { mExamMaster = std::make_shared<UQMissionMaster>(); }

long long QXMocksTimeProxy::currentUserId() {
    auto user = CurrentUserInfo::current();
    // Without a user, both times and totals go under user 0.
    return user ? user->userId() : 0;
}

std::string QXMocksTimeProxy::countdownMissionKey(long long subjectId) {
    return fnd::format("%@%ld", std::string("OnlineMockExamTimer+"), subjectId);
}

void QXMocksTimeProxy::powerUpExamTimeWithId(long long subjectId, Tick tick) {
    std::string key = countdownMissionKey(subjectId);
    // Removing before registering makes a restart replace the subject's mission. The new countdown
    // takes the current user and the stored or listed seconds.
    mExamMaster->stop();
    mExamMaster->removeMission(key);
    auto countdown = std::make_shared<Countdown>(
        Countdown{currentUserId(), subjectId, getExamSurplusTimeStrWithId(subjectId), std::move(tick)});
    mExamMaster->registerMission(key, UQMission::withBlock([countdown](double) { return tickCountdown(*countdown); }),
                                 1.0);
    mExamMaster->fire();
}

bool QXMocksTimeProxy::tickCountdown(Countdown& countdown) {
    // Example: starting from 3, the ticks store 2, 1 and 0, and the 0 tick returns false to end
    // the mission; starting from 0, the first tick does the same.
    countdown.remaining = countdown.remaining > 0 ? countdown.remaining - 1 : 0;
    QXMocksSurplusTime::store(countdown.userId, countdown.subjectId, countdown.remaining);
    // The block may end the countdown (time up): keep it while it runs.
    Tick tick = countdown.tick;
    if (tick) tick(countdown.remaining);
    return countdown.remaining > 0;
}

void QXMocksTimeProxy::shutDownExamTimerWIthId(long long subjectId) {
    mExamMaster->stop();
    mExamMaster->removeMission(countdownMissionKey(subjectId));
    // Stop, remove and fire is the same sequence powerUp uses around its own change.
    mExamMaster->fire();
}

bool QXMocksTimeProxy::hasCountdownWithId(long long subjectId) const {
    return mExamMaster->hasMission(countdownMissionKey(subjectId));
}

bool QXMocksTimeProxy::setExamSurplusTimeStrWithId(long long subjectId, long long seconds) {
    // The seconds are stored for the user logged in now, who may differ from the user of a running
    // countdown.
    return QXMocksSurplusTime::store(currentUserId(), subjectId, seconds);
}

long long QXMocksTimeProxy::getExamSurplusTimeStrWithId(long long subjectId) const {
    if (auto stored = QXMocksSurplusTime::stored(currentUserId(), subjectId)) return *stored;
    auto lists = WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    long long listed = lists ? lists->getExamTimeWithId(subjectId) : 0;
    // A missing list proxy or a listed length of 0 or less gives 0.
    return listed > 0 ? listed : 0;
}

void QXMocksTimeProxy::noteAnswerQuestionTimeWithId(long long subjectId, long long index) {
    mQuestionTimer.note(currentUserId(), subjectId, index);
}

long long QXMocksTimeProxy::fetchAnswerQuestionTimeWithId(long long subjectId, long long index) const {
    return mQuestionTimer.total(currentUserId(), subjectId, index);
}

long long QXMocksTimeProxy::secondsSpentOnQuestionWithId(long long subjectId, long long index) const {
    return mQuestionTimer.spent(currentUserId(), subjectId, index);
}

std::optional<QXMocksQuestionTimer::Totals> QXMocksTimeProxy::fetchAllAnswerQuestionTimeWithId(
    long long subjectId) const {
    return mQuestionTimer.totals(currentUserId(), subjectId);
}

void QXMocksTimeProxy::stop() {
    mExamMaster->stop();
    mQuestionTimer.stop();
}

void QXMocksTimeProxy::pause() {
    mExamMaster->pause();
    mQuestionTimer.pause();
}

void QXMocksTimeProxy::resume() {
    mExamMaster->resume();
    mQuestionTimer.resume();
}
