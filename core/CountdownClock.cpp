#include "core/CountdownClock.h"

#include <algorithm>

std::shared_ptr<CountdownClock> CountdownClock::make(int seconds) { return std::make_shared<CountdownClock>(seconds); }

CountdownClock::CountdownClock(int seconds) : remaining_(std::max(seconds, 0)), counter_(fnd::SecondCounter::make()) {}

CountdownClock::~CountdownClock() { counter_->stop(); }

void CountdownClock::start() {
    if (isRunning()) return;
    // Joined at the first start: the clock lives in a shared pointer by then.
    if (counter_->observerCount() == 0) counter_->onTick(this, &CountdownClock::tick);
    counter_->start();
}

void CountdownClock::pause() { counter_->stop(); }

void CountdownClock::setRemaining(int seconds) {
    remaining_ = std::max(seconds, 0);
    if (remaining_ == 0) pause();
}

void CountdownClock::tick() {
    remaining_ = std::max(remaining_ - 1, 0);
    const bool ranOut = remaining_ == 0;
    if (ranOut) pause();
    // Observers may pause, restart or let the clock go while they run.
    auto keepAlive = self<CountdownClock>();
    const auto ticks = ticks_;
    for (const auto& observer : ticks) observer(remaining_);
    if (!ranOut) return;
    const auto ranOutObservers = ranOut_;
    for (const auto& observer : ranOutObservers) observer();
}
