// The countdown of a timed test or paper: the attempt's rules around a pure
// clock (CountdownClock, whole seconds on the run loop's 1 s counter in the
// default mode, so it rests while a finger drags a scroll view), with what
// listens to it beside it: the time left shown to the host after every
// tick, its saving every five seconds (YVTimeLeftSaving), the time-up hand-in
// (YVTimeUpAlert) and the offer to restore an interrupted attempt
// (YVRestoreOffer). The start of the attempt is saved once.
//
//   auto countdown = YVTimedCountdown::forTest(subjectId, host);   // 900 s
//   auto countdown = YVTimedCountdown::forPaper(subjectId, doTime, host);
//   countdown->beginAttempt();   // when the questions have loaded
//   countdown->zanting(); countdown->start();   // background, foreground
//
// beginAttempt starts from the allowed time. When answers of the subject
// are saved, it stops again and offers them ("自动保存", tag 4): "放弃"
// drops the saved progress and starts over; "恢复" goes on from the saved
// time left, or, when none was saved yet, from the allowed time less the
// time since the saved start (the allowed time when no start is known).
// Without saved answers the start time is saved as now.
//
// Each tick takes a second off, shows the time ("%d:%02d", minutes not
// padded) and saves it when it is a multiple of five (so the start value is
// never saved); then the host hears that the tick is done, the saving's
// outcome with it. Reaching 0 stops the clock, saves "0", shows the
// time-up status and asks the host to hand in, unless a hand-in is under
// way or done. The hand-in tells the countdown where it stands: while one is in
// flight, and once one was accepted, nothing starts the clock again; after a
// refused or failed one the clock resumes if time is left, the candidate has
// not paused and the host says the clock may run (shown, in front). A tick
// that comes after an accepted hand-in all the same stops the clock and
// changes nothing: no label, no saving, no time-up.
//
// Without an allowed time (0 or less) there is no attempt: the clock never
// starts, nothing is saved or offered, and no time-up hand-in goes out.
//
// The host is held weakly; the clock ends with the countdown.
#pragma once

#include <memory>
#include <string>

#include "core/CountdownClock.h"
#include "platform/foundation/Object.h"
#include "practice/timed/YVRestoreOffer.h"
#include "practice/timed/YVSavedProgress.h"
#include "practice/timed/YVTimeLeftSaving.h"
#include "practice/timed/YVTimeUpAlert.h"
#include "practice/timed/YVTimedCountdownHost.h"

class YVTimedCountdown : public fnd::Object {
public:
    static constexpr int kTestSeconds = 900;

    enum class HandIn { None, InFlight, Accepted };

    struct Options {
        std::string subjectId;
        int allowedSeconds = kTestSeconds;
        // Papers: starting clears a pause. Tests: a pause keeps the clock stopped.
        bool startClearsPause = false;
        std::string timeUpStatus;
    };

    static std::shared_ptr<YVTimedCountdown> forTest(std::string subjectId,
                                                     const std::shared_ptr<YVTimedCountdownHost>& host);
    static std::shared_ptr<YVTimedCountdown> forPaper(std::string subjectId, int doTime,
                                                      const std::shared_ptr<YVTimedCountdownHost>& host);
    YVTimedCountdown(Options options, const std::shared_ptr<YVTimedCountdownHost>& host);

    // "%d:%@": minutes, not padded, and seconds in two digits.
    static std::string labelText(int seconds);

    // From the allowed time, then the restore check; true when the
    // "自动保存" offer is showing.
    bool beginAttempt();

    // Starts the clock unless it runs, a hand-in is in flight or accepted,
    // or (tests) the candidate paused.
    void startTheBackgroundJob();
    // Stops the clock; the time left stays.
    void stop() { clock_->pause(); }
    // The application went to the background.
    void zanting() { stop(); }
    // The application came back, or the screen appears: restarts the clock
    // unless handed in, out of time or paused.
    void start();
    // The candidate's pause button: pausing stops the clock, resuming starts it.
    void setPaused(bool paused);

    // The hand-in tells where it stands (see above).
    void setHandIn(HandIn state);
    HandIn handIn() const { return handIn_; }

    // The clock itself, for what else listens to it.
    CountdownClock& clock() { return *clock_; }
    bool isRunning() const { return clock_->isRunning(); }
    bool isPause() const { return isPause_; }
    int daoshu() const { return clock_->remaining(); }
    int allowedSeconds() const { return options_.allowedSeconds; }
    // Seconds of the attempt used so far.
    int secondsUsed() const { return options_.allowedSeconds - daoshu(); }
    // Whether the attempt had time and used some of it.
    bool hasRun() const;
    const YVSavedProgress& progress() const { return progress_; }

private:
    void joinTheClock();
    void tick();
    // After the tick's saving: the host hears of it.
    void ticked();
    // Whether the attempt still counts its time (not handed in and accepted).
    bool counts() const;
    void show();
    bool timeUpDue() const;
    void askForHandIn();
    void discardSavedAttempt();
    void restoreSavedAttempt();

    Options options_;
    YVSavedProgress progress_;
    std::weak_ptr<YVTimedCountdownHost> host_;
    // At 0 until the attempt begins.
    std::shared_ptr<CountdownClock> clock_ = CountdownClock::make(0);
    std::shared_ptr<YVTimeLeftSaving> saving_;
    std::shared_ptr<YVTimeUpAlert> timeUp_;
    std::shared_ptr<YVRestoreOffer> offer_;
    bool isPause_ = false;
    HandIn handIn_ = HandIn::None;
};
