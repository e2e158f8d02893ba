// The pure countdown of timed work: the seconds left of an allowance, one
// off each second while it runs (on a fnd::SecondCounter, the run loop's
// clock), never below 0. It shows, saves and alerts nothing: what does joins
// it beside it (the label, the saving of the time left, the time-up alert,
// a warning at some second) and hears every tick with the seconds left, then
// once when they reach 0, after the tick observers. Reaching 0 stops it;
// started again with nothing left, its next tick runs out again (a time-up
// whose hand-in did not go through is due again), so whether a clock at 0
// may start is its owner's rule.
//
//   clock_ = CountdownClock::make(900);
//   clock_->onTick(this, &Screen::showTimeLeft);    // void showTimeLeft(int secondsLeft)
//   clock_->onRanOut(this, &Screen::handIn);
//   clock_->start();  clock_->pause();  clock_->remaining();
//
// A pause drops the part of a second already run (the first tick after a
// start comes a full second later), so time spent paused never counts.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/SecondCounter.h"

class CountdownClock : public fnd::Object {
public:
    [[nodiscard]] static std::shared_ptr<CountdownClock> make(int seconds);
    explicit CountdownClock(int seconds);
    ~CountdownClock() override;

    // Runs unless it runs already.
    void start();
    // Stops; the seconds left stay.
    void pause();
    bool isRunning() const { return counter_->isRunning(); }

    int remaining() const { return remaining_; }
    // Sets the seconds left (0 at least); running or not stays as it was, no
    // one is told, and at 0 the clock stops without running out.
    void setRemaining(int seconds);

    // After every tick, with the seconds left, in the order joined, while the owner lives.
    template <fnd::OwnerPointer P, class F>
    void onTick(const P& owner, F callback) {
        ticks_.push_back(fnd::bindToOwner<int>(owner, std::move(callback)));
    }
    // Once the tick that reaches 0 has been heard.
    template <fnd::OwnerPointer P, class F>
    void onRanOut(const P& owner, F callback) {
        ranOut_.push_back(fnd::bindToOwner<>(owner, std::move(callback)));
    }

private:
    void tick();

    int remaining_;
    std::shared_ptr<fnd::SecondCounter> counter_;
    std::vector<std::function<void(int)>> ticks_;
    std::vector<std::function<void()>> ranOut_;
};
