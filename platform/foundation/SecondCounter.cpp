#include "platform/foundation/SecondCounter.h"

#include <algorithm>

namespace fnd {

std::shared_ptr<SecondCounter> SecondCounter::make(long long seconds) {
    return std::make_shared<SecondCounter>(seconds);
}

SecondCounter::~SecondCounter() { stop(); }

void SecondCounter::start() {
    if (isRunning()) return;
    timer_ = Timer::scheduled(1.0, true, this, &SecondCounter::tick);
}

void SecondCounter::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

std::size_t SecondCounter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.owner.expired(); }));
}

void SecondCounter::tick() {
    ++seconds_;
    std::erase_if(observers_, [](const Observer& o) { return o.owner.expired(); });
    // An observer may stop the counter, let it go or join others to it: the
    // observers of this tick are those that had joined before it.
    auto keepAlive = self<SecondCounter>();
    const auto observers = observers_;
    for (const auto& observer : observers) {
        observer.callback(seconds_);
    }
}

}  // namespace fnd
