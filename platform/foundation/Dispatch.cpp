/*
 * Runs blocks on the UI thread, on serial worker threads, or after a delay. The main-thread
 * helpers post to the main RunLoop or schedule one-shot Timers on it. Each DispatchQueue keeps a
 * deque of blocks, guarded by a mutex and condition variable, and drains it on its own thread.
 * Delayed performs also use one-shot timers, and each is recorded in a UI-thread-only list keyed
 * by owner pointer and name so that cancelPreviousPerformRequests can find and invalidate it.
 */
#include "platform/foundation/Dispatch.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace fnd {

void dispatchAsyncMain(std::function<void()> block) { RunLoop::main().post(std::move(block)); }

void dispatchAfter(TimeInterval delay, std::function<void()> block) {
    // The timer does not repeat, so the block runs once; the block is moved into the timer's
    // callback rather than copied.
    auto timer = Timer::make(delay, false, [block = std::move(block)](Timer&) { block(); });
    auto schedule = [timer] { RunLoop::main().addTimer(timer, RunLoopModes::common()); };
    // Timers belong to the UI thread; from elsewhere the scheduling is posted there.
    if (isMainThread()) schedule();
    else dispatchAsyncMain(schedule);
}

// label, blocks and stopping are read and written under mutex; thread is touched only by the
// constructor and destructor.
struct DispatchQueue::Impl {
    std::string label;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> blocks;
    bool stopping = false;
    std::thread thread;

    void loop() {
        for (;;) {
            std::function<void()> block;
            {
                std::unique_lock lock(mutex);
                // The predicate guards against spurious wakeups and against a notify that came
                // before the worker started waiting.
                wake.wait(lock, [&] { return stopping || !blocks.empty(); });
                // The worker returns only when stopping is set and the deque is empty, so the
                // destructor's join waits for every queued block to run.
                if (blocks.empty()) return;
                block = std::move(blocks.front());
                blocks.pop_front();
            }
            // The block runs without the lock held, so it may call async on its own queue without
            // deadlocking.
            block();
        }
    }
};

DispatchQueue::DispatchQueue(std::string label) : impl_(std::make_unique<Impl>()) {
    impl_->label = std::move(label);
    // The raw Impl pointer stays valid for the thread's whole life because the destructor joins
    // the thread before impl_ is freed.
    impl_->thread = std::thread([impl = impl_.get()] { impl->loop(); });
}

DispatchQueue::~DispatchQueue() {
    {
        std::lock_guard lock(impl_->mutex);
        // Setting the flag under the mutex means the worker cannot check the predicate, miss the
        // flag and then sleep forever.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void DispatchQueue::async(std::function<void()> block) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->blocks.push_back(std::move(block));
    }
    impl_->wake.notify_one();
}

void DispatchQueue::sync(const std::function<void()>& block) {
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    // Capturing locals by reference holds only because sync does not return until done is set.
    async([&] {
        block();
        std::lock_guard lock(doneMutex);
        // done is set and signalled under doneMutex, so the waiting caller cannot wake and destroy
        // these locals while notify_all is still running.
        done = true;
        doneSignal.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

const std::string& DispatchQueue::label() const { return impl_->label; }

DispatchQueue& DispatchQueue::background() {
    // Never destroyed, like the main run loop: blocks may still be queued at exit.
    static DispatchQueue* queue = new DispatchQueue("background");
    return *queue;
}

namespace {

struct PerformRequest {
    // The pointer is used only for identity comparison and never dereferenced; the timer's
    // callback is what keeps the owner alive.
    const Object* owner;
    std::string name;
    std::weak_ptr<Timer> timer;
};

std::vector<PerformRequest>& performRequests() {
    static std::vector<PerformRequest> requests;  // UI thread only
    return requests;
}

}  // namespace

void performAfterDelay(const std::shared_ptr<Object>& owner, const std::string& name, TimeInterval delay,
                       std::function<void()> block) {
    auto& requests = performRequests();
    // Each call first drops records whose timer no longer exists, so the list does not grow with
    // fired requests.
    std::erase_if(requests, [](const PerformRequest& r) { return r.timer.expired(); });
    auto timer = Timer::make(delay, false, [owner, block = std::move(block)](Timer&) { block(); });
    // Only the default mode is used, so unlike dispatchAfter the perform waits while the run loop
    // is in another mode.
    RunLoop::main().addTimer(timer, RunLoopModes::of(RunLoopMode::Default));
    requests.push_back({owner.get(), name, timer});
}

void cancelPreviousPerformRequests(const Object* owner, const std::string& name) {
    auto& requests = performRequests();
    std::erase_if(requests, [&](const PerformRequest& request) {
        // An empty name matches every request of the owner.
        bool matches = request.owner == owner && (name.empty() || request.name == name);
        if (matches)
            if (auto timer = request.timer.lock()) timer->invalidate();
        // Expired records are dropped in the same pass, whether or not they match.
        return matches || request.timer.expired();
    });
}

}  // namespace fnd
