#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"

namespace fnd {

struct RunLoop::Impl {
    std::thread::id thread = std::this_thread::get_id();
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::vector<RunLoopMode> modes{RunLoopMode::Default};
    std::vector<std::shared_ptr<Timer>> timers;
    std::uint64_t nextSequence = 0;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> posted;
    int stopRequests = 0;

    // The valid timer of the current mode that falls due first, if any.
    std::shared_ptr<Timer> nextTimer(RunLoopMode mode) const {
        std::shared_ptr<Timer> best;
        for (const auto& timer : timers) {
            if (!timer->isValid() || !timer->modes_.contains(mode)) continue;
            if (!best || timer->fireDate_ < best->fireDate_ ||
                (timer->fireDate_ == best->fireDate_ && timer->sequence_ < best->sequence_))
                best = timer;
        }
        return best;
    }
};

RunLoop& RunLoop::main() {
    // Never destroyed: workers may still post to it while the process exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}
RunLoop::~RunLoop() = default;

bool RunLoop::isLoopThread() const { return std::this_thread::get_id() == impl_->thread; }
bool isMainThread() { return RunLoop::main().isLoopThread(); }

void RunLoop::setClock(std::shared_ptr<Clock> clock) { impl_->clock = std::move(clock); }
double RunLoop::now() const { return impl_->clock->now(); }
ManualClock* RunLoop::manualClock() const { return dynamic_cast<ManualClock*>(impl_->clock.get()); }

ManualClock& RunLoop::useManualClock(double start) {
    auto clock = std::make_shared<ManualClock>(start);
    impl_->clock = clock;
    return *clock;
}

RunLoopMode RunLoop::currentMode() const { return impl_->modes.back(); }
void RunLoop::pushMode(RunLoopMode mode) { impl_->modes.push_back(mode); }
void RunLoop::popMode() {
    if (impl_->modes.size() > 1) impl_->modes.pop_back();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopModes modes) {
    if (!timer || !timer->isValid()) return;
    timer->modes_ = timer->modes_ | modes;
    if (std::find(impl_->timers.begin(), impl_->timers.end(), timer) == impl_->timers.end()) {
        timer->sequence_ = impl_->nextSequence++;
        impl_->timers.push_back(timer);
    }
}

void RunLoop::post(std::function<void()> block) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->posted.push_back(std::move(block));
    }
    impl_->wake.notify_all();
}

bool RunLoop::runPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(impl_->mutex);
        batch.swap(impl_->posted);
    }
    for (auto& block : batch) block();
    return !batch.empty();
}

bool RunLoop::fireOneDueTimer(double until) {
    std::erase_if(impl_->timers, [](const auto& timer) { return !timer->isValid(); });
    std::shared_ptr<Timer> timer = impl_->nextTimer(currentMode());
    if (!timer || timer->fireDate_.since1970 > until) return false;
    if (auto* manual = manualClock(); manual && timer->fireDate_.since1970 > manual->now())
        manual->set(timer->fireDate_.since1970);
    timer->fireFromRunLoop(now());
    return true;
}

bool RunLoop::drain() {
    bool ranAny = false;
    // Bounded, so that a block that keeps posting itself cannot hang the caller.
    for (int round = 0; round < 10000; ++round) {
        bool ran = runPosted();
        while (fireOneDueTimer(now())) ran = true;
        if (!ran) break;
        ranAny = true;
    }
    return ranAny;
}

void RunLoop::run() {
    int stopsBefore;
    {
        std::lock_guard lock(impl_->mutex);
        stopsBefore = impl_->stopRequests;
    }
    for (;;) {
        drain();
        std::unique_lock lock(impl_->mutex);
        if (impl_->stopRequests != stopsBefore) {
            --impl_->stopRequests;
            return;
        }
        if (!impl_->posted.empty()) continue;
        std::shared_ptr<Timer> next = manualClock() ? nullptr : impl_->nextTimer(currentMode());
        if (next) {
            double wait = std::max(0.0, next->fireDate().since1970 - now());
            impl_->wake.wait_for(lock, std::chrono::duration<double>(std::min(wait, 3600.0)));
        } else {
            impl_->wake.wait(lock);
        }
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->stopRequests;
    }
    impl_->wake.notify_all();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    using SteadyTime = std::chrono::steady_clock::time_point;
    auto seconds = [](double s) { return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s)); };
    SteadyTime deadline = std::chrono::steady_clock::now() + seconds(std::min(timeoutSeconds, 1e6));
    for (;;) {
        if (condition()) return true;
        drain();
        if (condition()) return true;
        auto realNow = std::chrono::steady_clock::now();
        if (realNow >= deadline) return false;
        SteadyTime until = deadline;
        if (!manualClock()) {
            if (auto next = impl_->nextTimer(currentMode())) {
                SteadyTime timerAt = realNow + seconds(std::max(0.0, next->fireDate().since1970 - now()));
                until = std::min(until, timerAt);
            }
        }
        std::unique_lock lock(impl_->mutex);
        if (impl_->posted.empty()) impl_->wake.wait_until(lock, until);
    }
}

void RunLoop::advance(double seconds) {
    ManualClock* manual = manualClock();
    if (!manual) {
        logLine("RunLoop::advance needs a manual clock; nothing advanced");
        return;
    }
    double target = manual->now() + std::max(0.0, seconds);
    for (;;) {
        runPosted();
        if (!fireOneDueTimer(target)) break;
    }
    if (manual->now() < target) manual->set(target);
    drain();
}

void RunLoop::reset() {
    for (auto& timer : impl_->timers) timer->invalidate();
    impl_->timers.clear();
    impl_->modes = {RunLoopMode::Default};
    std::lock_guard lock(impl_->mutex);
    impl_->posted.clear();
    impl_->stopRequests = 0;
}

std::size_t RunLoop::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->timers.begin(), impl_->timers.end(), [](const auto& t) { return t->isValid(); }));
}

}  // namespace fnd
