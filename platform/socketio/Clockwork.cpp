#include "platform/socketio/Clockwork.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace sio {

using SteadyClock = std::chrono::steady_clock;

struct Clockwork::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> ready;
    // Due time and number, so that blocks due at once run in the order given.
    std::map<std::pair<SteadyClock::time_point, std::uint64_t>, std::function<void()>> delayed;
    std::map<std::uint64_t, SteadyClock::time_point> dueOf;
    std::uint64_t nextId = 1;
    std::thread thread;

    Impl() : thread([this] { loop(); }) {}

    [[noreturn]] void loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            auto now = SteadyClock::now();
            while (!delayed.empty() && delayed.begin()->first.first <= now) {
                auto node = delayed.extract(delayed.begin());
                dueOf.erase(node.key().second);
                ready.push_back(std::move(node.mapped()));
            }
            if (!ready.empty()) {
                auto block = std::move(ready.front());
                ready.pop_front();
                lock.unlock();
                block();
                // Let go of what the block holds before taking the lock: an
                // engine it frees may cancel its own timers.
                block = nullptr;
                lock.lock();
                continue;
            }
            if (delayed.empty()) wake.wait(lock);
            else wake.wait_until(lock, delayed.begin()->first.first);
        }
    }
};

Clockwork& Clockwork::shared() {
    // Left to the end of the process on purpose: its thread never stops.
    static Clockwork* clockwork = new Clockwork();
    return *clockwork;
}

Clockwork::Clockwork() : impl_(std::make_unique<Impl>()) {}
Clockwork::~Clockwork() = default;

void Clockwork::post(std::function<void()> block) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->ready.push_back(std::move(block));
    }
    impl_->wake.notify_one();
}

std::uint64_t Clockwork::after(double seconds, std::function<void()> block) {
    auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    std::uint64_t id;
    {
        std::lock_guard lock(impl_->mutex);
        id = impl_->nextId++;
        impl_->delayed.emplace(std::make_pair(due, id), std::move(block));
        impl_->dueOf.emplace(id, due);
    }
    impl_->wake.notify_one();
    return id;
}

void Clockwork::cancel(std::uint64_t id) {
    std::function<void()> dropped;  // destroyed outside the lock: it may hold an engine
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->dueOf.find(id);
    if (found == impl_->dueOf.end()) return;
    auto node = impl_->delayed.extract({found->second, id});
    impl_->dueOf.erase(found);
    if (!node.empty()) dropped = std::move(node.mapped());
}

}  // namespace sio
