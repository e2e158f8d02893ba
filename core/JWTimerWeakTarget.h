// A go-between that lets a repeating run-loop timer call its owner without
// keeping the owner alive: the timer holds this object, this object holds the
// owner weakly. Once the owner is freed, the next tick invalidates the timer
// and calls nothing.
//
//   auto timer = JWTimerWeakTarget::scheduledTimer(3.0, self<Banner>(), &Banner::nextPage);
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"

class JWTimerWeakTarget : public fnd::Object {
public:
    // What the timer calls on the owner, with the timer.
    using Selector = std::function<void(fnd::Object& target, fnd::Timer& timer)>;

    JWTimerWeakTarget(std::weak_ptr<fnd::Object> target, Selector selector);

    template <class T>
    static std::shared_ptr<JWTimerWeakTarget> withTarget(const std::shared_ptr<T>& target,
                                                         void (T::*method)(fnd::Timer&)) {
        return std::make_shared<JWTimerWeakTarget>(
            std::weak_ptr<fnd::Object>(target),
            [method](fnd::Object& object, fnd::Timer& timer) { (static_cast<T&>(object).*method)(timer); });
    }

    // A timer on the main run loop (default mode) whose target is a new
    // go-between for the owner's method.
    template <class T>
    static std::shared_ptr<fnd::Timer> scheduledTimer(fnd::TimeInterval interval, const std::shared_ptr<T>& target,
                                                      void (T::*method)(fnd::Timer&), bool repeats = true) {
        return scheduledTimer(interval, withTarget(target, method), repeats);
    }
    static std::shared_ptr<fnd::Timer> scheduledTimer(fnd::TimeInterval interval,
                                                      std::shared_ptr<JWTimerWeakTarget> weakTarget, bool repeats);

    // The timer's handler.
    void timerDidFire(fnd::Timer& timer);

private:
    std::weak_ptr<fnd::Object> _target;
    Selector _selector;
};
