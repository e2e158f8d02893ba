// The exam clock: the countdown of the exam hall, the remaining seconds of
// each user's mock kept across runs, and the seconds spent on each question.
// Registered on the facade as "QXMocksTimeProxy".
//
// Countdown. `powerUpExamTimeWithId` starts one countdown mission per
// subject ("OnlineMockExamTimer+<subject>") on the exam scheduler, from the
// remaining seconds (`getExamSurplusTimeStrWithId`). Its first tick comes
// 1.0 s after the start and every second after: each takes a second off,
// stores the rest for the user who started it in the local mock database
// (QXMocksSurplusTime), committed before the callback runs (a kill gives
// back at most the second in progress), and
// calls back with it. A countdown never goes below 0: the tick that reaches
// 0 (or the first, when nothing was left) stores "expired", calls back with
// 0 (time up) and ends the mission.
//
// Remaining seconds: stored values at or below 0 are "expired" and read as
// 0; only a mock with nothing stored falls back to the exam length the mock
// list gave (QXMocksProxy), else 0.
//
// `stop`, `pause` and `resume` act on the clock's two schedulers only, never
// on other timers of the application (a launch advertisement, a code
// countdown).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/UQMissionMaster.h"
#include "mocks/clock/QXMocksQuestionTimer.h"
#include "platform/mvc/Proxy.h"

class QXMocksTimeProxy : public mvc::Proxy {
public:
    using Tick = std::function<void(long long remainingSeconds)>;

    ~QXMocksTimeProxy() override;
    void initializeProxy() override;

    static std::string countdownMissionKey(long long subjectId);

    // Starts (or restarts) the subject's countdown; `tick` runs once a second
    // with the seconds left.
    void powerUpExamTimeWithId(long long subjectId, Tick tick);
    // Ends the subject's countdown (its remaining seconds are stored already).
    void shutDownExamTimerWIthId(long long subjectId);
    // Stores the current user's remaining seconds of the subject at once
    // (below 1: expired). False when the write failed.
    bool setExamSurplusTimeStrWithId(long long subjectId, long long seconds);
    // The seconds to count down from for the current user.
    long long getExamSurplusTimeStrWithId(long long subjectId) const;

    // Closes the timing of the question timed so far and times this one (a
    // negative index changes nothing).
    void noteAnswerQuestionTimeWithId(long long subjectId, long long index);
    // The current user's summed seconds on the question, 0 when none.
    long long fetchAnswerQuestionTimeWithId(long long subjectId, long long index) const;
    // The same with the seconds pending on it when it is the question being
    // timed: what a pick made now has cost so far.
    long long secondsSpentOnQuestionWithId(long long subjectId, long long index) const;
    // The current user's question totals of the subject, nothing before its first note.
    std::optional<QXMocksQuestionTimer::Totals> fetchAllAnswerQuestionTimeWithId(long long subjectId) const;
    // The question last noted.
    long long getIndex() const { return mQuestionTimer.lastIndex(); }
    long long getSubjectId() const { return mQuestionTimer.lastSubjectId(); }

    // Both schedulers: stop (missions stay), pause and resume (the part of
    // the second left is kept).
    void stop();
    void pause();
    void resume();

    // Whether a countdown mission of the subject runs (tests).
    bool hasCountdownWithId(long long subjectId) const;

private:
    struct Countdown {
        long long userId = 0;
        long long subjectId = 0;
        long long remaining = 0;
        Tick tick;
    };
    // One tick of a countdown; false once its time is up.
    static bool tickCountdown(Countdown& countdown);
    static long long currentUserId();

    std::shared_ptr<UQMissionMaster> mExamMaster;
    QXMocksQuestionTimer mQuestionTimer;
};
