/*
 * Pauses or resumes a run-loop timer by moving its next firing, through one helper that skips a
 * null or invalidated timer.
 */
#include "core/TimerAddition.h"

namespace {

void moveFireDate(const std::shared_ptr<fnd::Timer>& timer, fnd::Date date) {
    if (timer && timer->isValid()) timer->setFireDate(date);
}

}  // namespace

// A distant fire date keeps the timer from firing until it is resumed.
void pauseTimer(const std::shared_ptr<fnd::Timer>& timer) { moveFireDate(timer, fnd::Date::distantFuture()); }

void resumeTimer(const std::shared_ptr<fnd::Timer>& timer) { moveFireDate(timer, fnd::Date::now()); }

void resumeTimerAfterTimeInterval(const std::shared_ptr<fnd::Timer>& timer, fnd::TimeInterval interval) {
    moveFireDate(timer, fnd::Date::now().addingTimeInterval(interval));
}
