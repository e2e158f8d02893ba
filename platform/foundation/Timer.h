// A run-loop timer, one-shot or repeating. A scheduled timer is held by its
// run loop until it is invalidated, and it holds its block (and whatever the
// block captures) as long as it is valid.
//
// A timer made with an owner (OwnerBound.h) holds the owner weakly: once the
// owner is gone the timer calls nothing and invalidates itself when it falls
// due, so a repeating timer never outlives what it ticks for.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace fnd {

class Timer : public Object {
public:
    using Block = std::function<void(Timer&)>;

    // A timer that is not scheduled yet; its first fire date is now + interval.
    [[nodiscard]] static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Block block,
                                                     Value userInfo = {});
    // A timer scheduled on the main run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, Block block, Value userInfo = {});

    // The same, bound to an owner: the callback (a member function of the
    // owner or a callable, taking the timer or nothing) runs only while the
    // owner lives.
    template <OwnerPointer P, class F>
    [[nodiscard]] static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, const P& owner, F callback,
                                                     Value userInfo = {}) {
        OwnerRef ref{owner};
        auto timer = make(interval, repeats, bindToOwner<Timer&>(ref, std::move(callback)), std::move(userInfo));
        timer->owner_ = ref.token();
        timer->ownerBound_ = true;
        return timer;
    }
    template <OwnerPointer P, class F>
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, const P& owner, F callback,
                                            Value userInfo = {}) {
        auto timer = make(interval, repeats, owner, std::move(callback), std::move(userInfo));
        scheduleInDefaultMode(timer);
        return timer;
    }

    // Runs the block now. A one-shot timer is then invalidated; a repeating
    // one keeps its schedule. A timer whose block is running (a block may run
    // the loop itself) does not fire again until the block returns.
    void fire();
    void invalidate();
    bool isValid() const { return valid_; }
    // Its block is running now.
    bool isFiring() const { return firing_; }

    Date fireDate() const { return fireDate_; }
    // Moves the next firing; the distant future pauses the timer.
    void setFireDate(Date date) { fireDate_ = date; }
    TimeInterval timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const Value& userInfo() const { return userInfo_; }

    Timer(TimeInterval interval, bool repeats, Block block, Value userInfo);

private:
    friend class RunLoop;
    static void scheduleInDefaultMode(const std::shared_ptr<Timer>& timer);
    // An owner-bound timer whose owner is gone.
    bool ownerGone() const { return ownerBound_ && owner_.expired(); }
    // Called by the run loop when the fire date has come.
    void fireFromRunLoop(double now);
    // Runs the block with the timer marked as firing.
    void runBlock();

    TimeInterval interval_;
    bool repeats_;
    Block block_;
    Value userInfo_;
    Date fireDate_;
    bool valid_ = true;
    bool firing_ = false;
    std::weak_ptr<const void> owner_;
    bool ownerBound_ = false;
    RunLoopModes modes_;
    std::uint64_t sequence_ = 0;  // orders timers that fall due together
};

}  // namespace fnd
