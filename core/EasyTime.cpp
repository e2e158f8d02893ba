#include "core/EasyTime.h"

QD_REGISTER_CLASS(EasyTime);

EasyTime::~EasyTime() { stop(); }

// Calls the stored block on a repeating fnd::Timer until it is stopped.
void EasyTime::runWithTimeInterval(double interval, Callback block) {
    mCallback = std::move(block);
    // A negative interval becomes one second; zero is kept as given.
    mInterval = interval >= 0 ? interval : 1.0;
    startTime();
}

void EasyTime::startTime() {
    if (isRunning()) return;
    _mpTimer = fnd::Timer::scheduled(mInterval, true, this, &EasyTime::loopFunc);
}

void EasyTime::loopFunc() {
    if (isRunning() && mCallback) mCallback();
}

void EasyTime::stop() {
    if (_mpTimer) _mpTimer->invalidate();
    _mpTimer.reset();
}
