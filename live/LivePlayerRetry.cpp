/*
 * failed() schedules the retry after the current wait and then doubles it, capped at
 * kLongestDelay, giving waits of 1, 2, 4, 8, 15, 15 s; played() resets the wait.
 */
#include "live/LivePlayerRetry.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"

std::shared_ptr<LivePlayerRetry> LivePlayerRetry::make(std::function<void()> retry) {
    auto made = std::make_shared<LivePlayerRetry>();
    made->retry_ = std::move(retry);
    return made;
}

void LivePlayerRetry::failed() {
    const double delay = delay_;
    delay_ = std::min(delay_ * 2, kLongestDelay);
    fnd::dispatchAfter(delay, this, [this] {
        if (retry_) retry_();
    });
}
