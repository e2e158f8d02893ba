/*
 * Schedules run-loop timers whose handler keeps the go-between alive but reaches the owner only
 * through a weak pointer, so each tick first checks that the owner still exists.
 */
#include "core/JWTimerWeakTarget.h"

JWTimerWeakTarget::JWTimerWeakTarget(std::weak_ptr<fnd::Object> target, Selector selector)
    : _target(std::move(target)), _selector(std::move(selector)) {}

std::shared_ptr<fnd::Timer> JWTimerWeakTarget::scheduledTimer(fnd::TimeInterval interval,
                                                              std::shared_ptr<JWTimerWeakTarget> weakTarget,
                                                              bool repeats) {
    return fnd::Timer::scheduled(interval, repeats, [weakTarget = std::move(weakTarget)](fnd::Timer& timer) {
        weakTarget->timerDidFire(timer);
    });
}

void JWTimerWeakTarget::timerDidFire(fnd::Timer& timer) {
    // A freed owner invalidates the timer, which ends any repeats; an empty selector just lets the
    // tick pass.
    auto target = _target.lock();
    if (!target) {
        timer.invalidate();
        return;
    }
    if (_selector) _selector(*target, timer);
}
