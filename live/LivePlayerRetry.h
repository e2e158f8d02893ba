// When the live room's player fails, a fresh one after a wait: 1 s at
// first, doubling up to 15 s, back to 1 s once a player plays. The wait is
// bound to the retry, which the room owns, so none runs once the room is
// gone; the fresh player itself is the room's to make (`retry`).
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

class LivePlayerRetry : public fnd::Object {
public:
    static constexpr double kFirstDelay = 1.0;
    static constexpr double kLongestDelay = 15.0;

    static std::shared_ptr<LivePlayerRetry> make(std::function<void()> retry);

    // The player failed: `retry` runs after the wait, and the next wait is longer.
    void failed();
    // A player plays: the next failure waits the first delay again.
    void played() { delay_ = kFirstDelay; }
    // The wait before the next fresh player.
    double nextDelay() const { return delay_; }

private:
    std::function<void()> retry_;
    double delay_ = kFirstDelay;
};
