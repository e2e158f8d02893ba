#include "practice/drill/YVPracticeRunClock.h"

YVPracticeRunClock::~YVPracticeRunClock() { stop(); }

void YVPracticeRunClock::start() {
    stop();
    startDate_ = fnd::Date::now();
    daoshu_ = kBudget;
    timer_ = fnd::Timer::scheduled(1.0, true, this, &YVPracticeRunClock::daojishi);
}

void YVPracticeRunClock::resume() {
    if (isRunning() || daoshu_ <= 0) return;
    timer_ = fnd::Timer::scheduled(1.0, true, this, &YVPracticeRunClock::daojishi);
}

void YVPracticeRunClock::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void YVPracticeRunClock::daojishi() {
    if (--daoshu_ > 0) return;
    daoshu_ = 0;
    stop();
}
