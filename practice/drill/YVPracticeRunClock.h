// The practice run's clock: a budget of 7200 seconds on a CountdownClock
// (the run loop's 1 s counter, default mode), stopping at 0. Nothing is
// shown; the run reports the seconds counted since the last start
// (7200 − what is left) and when it started. Starting again stops a clock
// already running, so at most one counts.
#pragma once

#include <memory>

#include "core/CountdownClock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

class YVPracticeRunClock : public fnd::Object {
public:
    static constexpr long long kBudget = 7200;

    // `startTheBackgroundJob`: the budget again from now.
    void start();
    void stop();
    // Counts on from what is left (nothing when running or when nothing is left).
    void resume();
    bool isRunning() const { return clock_->isRunning(); }

    fnd::Date startDate() const { return startDate_; }
    long long daoshu() const { return clock_->remaining(); }
    // The seconds the run reports: 7200 − daoshu.
    long long elapsed() const { return kBudget - daoshu(); }

private:
    fnd::Date startDate_ = fnd::Date::now();
    std::shared_ptr<CountdownClock> clock_ = CountdownClock::make(kBudget);
};
