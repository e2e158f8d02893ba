#include "practice/drill/YVPracticeRunClock.h"

void YVPracticeRunClock::start() {
    stop();
    startDate_ = fnd::Date::now();
    clock_->setRemaining(kBudget);
    clock_->start();
}

void YVPracticeRunClock::resume() {
    // A clock at 0 would run out again; the budget spent, nothing counts on.
    if (daoshu() <= 0) return;
    clock_->start();
}

void YVPracticeRunClock::stop() { clock_->pause(); }
