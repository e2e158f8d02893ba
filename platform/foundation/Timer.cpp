#include "platform/foundation/Timer.h"

#include <cmath>

namespace fnd {

namespace {
// The shortest period a repeating timer may have.
constexpr TimeInterval kMinimumInterval = 0.0001;
}  // namespace

Timer::Timer(TimeInterval interval, bool repeats, Block block, Value userInfo)
    : interval_(repeats ? std::max(interval, kMinimumInterval) : std::max(interval, 0.0)),
      repeats_(repeats),
      block_(std::move(block)),
      userInfo_(std::move(userInfo)),
      fireDate_(Date::now().addingTimeInterval(interval_)) {}

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Block block, Value userInfo) {
    return std::make_shared<Timer>(interval, repeats, std::move(block), std::move(userInfo));
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, Block block, Value userInfo) {
    auto timer = make(interval, repeats, std::move(block), std::move(userInfo));
    scheduleInDefaultMode(timer);
    return timer;
}

void Timer::scheduleInDefaultMode(const std::shared_ptr<Timer>& timer) {
    RunLoop::main().addTimer(timer, RunLoopModes::of(RunLoopMode::Default));
}

void Timer::fire() {
    if (!valid_ || firing_) return;
    auto keepAlive = self<Timer>();
    runBlock();
    if (!repeats_) invalidate();
}

void Timer::runBlock() {
    // A block that runs the loop (a nested wait, a driver settling the
    // screen) must not meet its own timer again: a one-shot one would still
    // be valid and due, and would run a second time inside the first.
    Block block = block_;
    if (!block) return;
    firing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{firing_};
    block(*this);
}

void Timer::invalidate() {
    valid_ = false;
    // Lets go of the captures (the timer's "target"); a running block holds its own copy.
    block_ = nullptr;
}

void Timer::fireFromRunLoop(double now) {
    auto keepAlive = self<Timer>();
    if (ownerGone()) {
        invalidate();
        return;
    }
    const Date scheduledFor = fireDate_;
    runBlock();
    if (!valid_) return;
    if (!repeats_) {
        invalidate();
        return;
    }
    if (fireDate_ != scheduledFor) return;  // the block moved the fire date itself
    double next = scheduledFor.since1970 + interval_;
    if (next <= now)
        next = scheduledFor.since1970 + interval_ * (std::floor((now - scheduledFor.since1970) / interval_) + 1);
    fireDate_ = Date{next};
}

Date Date::now() { return Date{RunLoop::main().now()}; }

double Date::timeIntervalSinceNow() const { return since1970 - RunLoop::main().now(); }

}  // namespace fnd
