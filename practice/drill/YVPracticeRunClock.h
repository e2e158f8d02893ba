// The practice run's clock: a budget of 7200 seconds that a 1.0 s timer on
// the main run loop (default mode) lowers by one, stopping at 0. Nothing is
// shown; the run reports the seconds counted since the last start
// (7200 − what is left) and when it started. Starting again stops a clock
// already running, so at most one counts.
#pragma once

#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"

class YVPracticeRunClock : public fnd::Object {
public:
    static constexpr long long kBudget = 7200;

    ~YVPracticeRunClock() override;

    // `startTheBackgroundJob`: the budget again from now.
    void start();
    void stop();
    // Counts on from what is left (nothing when running or when nothing is left).
    void resume();
    bool isRunning() const { return timer_ && timer_->isValid(); }

    fnd::Date startDate() const { return startDate_; }
    long long daoshu() const { return daoshu_; }
    // The seconds the run reports: 7200 − daoshu.
    long long elapsed() const { return kBudget - daoshu_; }

private:
    void daojishi();

    fnd::Date startDate_ = fnd::Date::now();
    long long daoshu_ = kBudget;
    std::shared_ptr<fnd::Timer> timer_;
};
