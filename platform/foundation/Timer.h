// A run-loop timer, one-shot or repeating. A scheduled timer is held by its
// run loop until it is invalidated, and it holds its block (and whatever the
// block captures) as long as it is valid.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace fnd {

class Timer : public Object {
public:
    using Block = std::function<void(Timer&)>;

    // A timer that is not scheduled yet; its first fire date is now + interval.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Block block, Value userInfo = {});
    // A timer scheduled on the main run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, Block block, Value userInfo = {});

    // Runs the block now. A one-shot timer is then invalidated; a repeating
    // one keeps its schedule.
    void fire();
    void invalidate();
    bool isValid() const { return valid_; }

    Date fireDate() const { return fireDate_; }
    // Moves the next firing; the distant future pauses the timer.
    void setFireDate(Date date) { fireDate_ = date; }
    TimeInterval timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const Value& userInfo() const { return userInfo_; }

    Timer(TimeInterval interval, bool repeats, Block block, Value userInfo);

private:
    friend class RunLoop;
    // Called by the run loop when the fire date has come.
    void fireFromRunLoop(double now);

    TimeInterval interval_;
    bool repeats_;
    Block block_;
    Value userInfo_;
    Date fireDate_;
    bool valid_ = true;
    RunLoopModes modes_;
    std::uint64_t sequence_ = 0;  // orders timers that fall due together
};

}  // namespace fnd
