#include "platform/socketio/Clockwork.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/net/Transport.h"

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
    bool stopped = false;
    std::thread thread;

    Impl() : thread([this] { loop(); }) {}

    void loop() {
        std::unique_lock lock(mutex);
        while (!stopped) {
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

    // Lets the block that runs finish, then ends the thread; what waits is
    // dropped, here rather than under the lock (it may hold engines).
    void stop() {
        std::deque<std::function<void()>> dropped;
        decltype(delayed) droppedLater;
        {
            std::lock_guard lock(mutex);
            stopped = true;
            dropped.swap(ready);
            droppedLater.swap(delayed);
            dueOf.clear();
        }
        wake.notify_one();
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();  // the exit began in a block
        else thread.join();
    }

    // False once stopped: the block is not taken.
    bool take(std::function<void()>& block) {
        std::lock_guard lock(mutex);
        if (stopped) return false;
        ready.push_back(std::move(block));
        return true;
    }
};

Clockwork& Clockwork::shared() {
    // The engines' blocks call the network layer's transport: it is made
    // first, so that the exit stops this thread before the transport's
    // destructor runs (statics and exit handlers go in reverse order).
    // The object itself stays to the end: the transport's worker may still
    // report into it while it winds down, and those blocks are dropped.
    static Clockwork* clockwork = [] {
        net::Transport::shared();
        auto* made = new Clockwork();
        std::atexit([] { shared().impl_->stop(); });
        return made;
    }();
    return *clockwork;
}

Clockwork::Clockwork() : impl_(std::make_unique<Impl>()) {}
Clockwork::~Clockwork() = default;

void Clockwork::post(std::function<void()> block) {
    if (impl_->take(block)) impl_->wake.notify_one();
}

std::uint64_t Clockwork::after(double seconds, std::function<void()> block) {
    auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    std::uint64_t id;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopped) return 0;  // the block dies on leaving, outside the lock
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
