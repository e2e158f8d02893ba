// The one counter of whole seconds that screens and pages share: one
// repeating 1 s run-loop timer (default mode, so it rests while a finger
// drags a scroll view) started by each `start`, so the first tick comes a
// full second after it and `stop` drops the part of a second already run.
// Any number of observers join a counter and hear every tick with the count;
// each is bound to its owner and leaves when the owner goes. A counter
// counts up; a countdown is the seconds left of an allowance (CountdownClock).
//
//   auto counter = fnd::SecondCounter::make();
//   counter->onTick(this, &Page::secondPassed);   // void secondPassed(long long seconds)
//   counter->start();  …  counter->stop();  counter->seconds();
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Timer.h"

namespace fnd {

class SecondCounter : public Object {
public:
    [[nodiscard]] static std::shared_ptr<SecondCounter> make(long long seconds = 0);
    explicit SecondCounter(long long seconds = 0) : seconds_(seconds) {}
    ~SecondCounter() override;

    // Runs on from the count it holds; nothing when it runs already.
    void start();
    // Stops; the count stays, the part of a second since the last tick is dropped.
    void stop();
    bool isRunning() const { return timer_ && timer_->isValid(); }

    long long seconds() const { return seconds_; }
    // Sets the count; running or not stays as it was, and no one is told.
    void setSeconds(long long seconds) { seconds_ = seconds; }

    // Joins the counter: after every tick the callback runs with the count,
    // in the order the observers joined, while its owner lives.
    template <OwnerPointer P, class F>
    void onTick(const P& owner, F callback) {
        OwnerRef ref{owner};
        observers_.push_back({ref.token(), bindToOwner<long long>(std::move(ref), std::move(callback))});
    }
    // Observers whose owners still live.
    std::size_t observerCount() const;

private:
    struct Observer {
        std::weak_ptr<const void> owner;
        std::function<void(long long)> callback;
    };

    void tick();

    long long seconds_;
    std::shared_ptr<Timer> timer_;
    std::vector<Observer> observers_;
};

}  // namespace fnd
