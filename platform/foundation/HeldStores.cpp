/*
 * Keeps one process-wide clock that retries the files of held stores. The Clock records only weak
 * pointers to Holds under its mutex. liveHolds prunes the expired ones and returns strong
 * references. settle, which runs on the main thread, starts a repeating timer while any hold is
 * alive and stops it when none is. hold, release and tryNow each call settle afterwards so that
 * the timer follows the count.
 */
#include "platform/foundation/HeldStores.h"

#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

namespace fnd::heldstores {

namespace {

struct Clock {
    std::mutex mutex;
    // Weak pointers only: a hold lives as long as the store keeps the shared_ptr that hold()
    // returned.
    std::vector<std::weak_ptr<Hold>> holds;
    // Touched on the main thread only.
    std::shared_ptr<Timer> timer;
};

// Never destroyed: a store may let go of its hold as the process exits.
Clock& theClock() {
    static Clock* clock = new Clock;
    return *clock;
}

std::vector<std::shared_ptr<Hold>> liveHolds() {
    auto& clock = theClock();
    std::lock_guard lock(clock.mutex);
    std::vector<std::shared_ptr<Hold>> live;
    // Expired entries are erased while the live ones are collected, under the clock's mutex.
    std::erase_if(clock.holds, [&live](const std::weak_ptr<Hold>& held) {
        auto store = held.lock();
        if (!store) return true;
        live.push_back(std::move(store));
        return false;
    });
    return live;
}

// On the main thread: the timer is scheduled while a store is held, and only then.
void settle() {
    auto& clock = theClock();
    const bool held = !liveHolds().empty();
    // A timer that was invalidated but never reset counts as not ticking, so a new one replaces
    // it.
    const bool ticking = clock.timer && clock.timer->isValid();
    if (held && !ticking) {
        clock.timer = Timer::make(kRetrySeconds, true, [](Timer&) { tryNow(); });
        RunLoop::main().addTimer(clock.timer, RunLoopModes::common());
    } else if (!held && clock.timer) {
        clock.timer->invalidate();
        clock.timer.reset();
    }
}

void settleOnMain() {
    if (isMainThread()) settle();
    else dispatchAsyncMain(settle);
}

}  // namespace

void Hold::attempt() {
    std::lock_guard lock(mutex_);
    // Holding the mutex for the attempt is what lets end() wait for an attempt already running on
    // another thread.
    if (tryFile_) tryFile_();
}

void Hold::end() {
    std::lock_guard lock(mutex_);
    tryFile_ = nullptr;
}

std::shared_ptr<Hold> hold(std::function<void()> tryFile, Runner runner) {
    auto held = std::make_shared<Hold>(std::move(tryFile), std::move(runner));
    {
        auto& clock = theClock();
        std::lock_guard lock(clock.mutex);
        clock.holds.push_back(held);
    }
    settleOnMain();
    return held;
}

void release(std::shared_ptr<Hold>& hold) {
    if (!hold) return;
    // Resetting the caller's pointer drops the clock's last strong owner unless the store kept a
    // copy, so the weak entry expires before settle checks it.
    hold.reset();
    settleOnMain();
}

void writtenBack(const std::filesystem::path& file) {
    dispatchAsyncMain([file] {
        NotificationCenter::defaultCenter().post(kStoreWrittenBackNotification, nullptr, Value(file.string()));
    });
}

void tryNow() {
    if (!isMainThread()) {
        dispatchAsyncMain(tryNow);
        return;
    }
    for (const auto& held : liveHolds()) {
        // The lambda holds a shared_ptr, which keeps the Hold alive until the runner has run it,
        // even if the store releases it first.
        if (held->runner()) held->runner()([held] { held->attempt(); });
        else held->attempt();
    }
    // A store written back let go of its hold meanwhile.
    settle();
}

std::size_t count() { return liveHolds().size(); }

}  // namespace fnd::heldstores
