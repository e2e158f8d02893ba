// Queues: the main queue (blocks on the UI thread's run loop), serial
// background queues, and delayed performs tied to an owner.
//
// Workers never touch UI state; they post their results back with
// dispatchAsyncMain. One-time initialisation of singletons uses std::call_once
// or a function-local static.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/OwnerBound.h"

namespace fnd {

class Object;

// Runs the block on the UI thread, after what is already queued. Any thread.
void dispatchAsyncMain(std::function<void()> block);
// Runs the block on the UI thread after the delay, in every run-loop mode.
void dispatchAfter(TimeInterval delay, std::function<void()> block);

// The same, bound to an owner (OwnerBound.h): the callback, a member function
// of the owner or a callable, runs only if the owner still lives by then. The
// owner is looked at on the UI thread, when the block's turn comes.
template <OwnerPointer P, class F>
void dispatchAsyncMain(const P& owner, F callback) {
    dispatchAsyncMain(bindToOwner<>(owner, std::move(callback)));
}
template <OwnerPointer P, class F>
void dispatchAfter(TimeInterval delay, const P& owner, F callback) {
    dispatchAfter(delay, bindToOwner<>(owner, std::move(callback)));
}

// A queue that runs its blocks one after another on a thread of its own.
class DispatchQueue {
public:
    explicit DispatchQueue(std::string label);
    // Runs what is queued, then ends the thread.
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    void async(std::function<void()> block);
    // Runs the block on the queue and waits for it. Never call it from the queue's own thread.
    void sync(const std::function<void()>& block);
    const std::string& label() const;

    // A shared queue for work that needs no order of its own.
    static DispatchQueue& background();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// `performSelector:withObject:afterDelay:` — runs the block on the UI thread
// after the delay, in the default run-loop mode, keeping the owner alive
// until then. Requests are known by owner and name so they can be cancelled.
void performAfterDelay(const std::shared_ptr<Object>& owner, const std::string& name, TimeInterval delay,
                       std::function<void()> block);
// The same for a member function of the owner: `performSelector:` proper.
template <class Owner>
requires std::is_base_of_v<Object, Owner>
void performAfterDelay(const std::shared_ptr<Owner>& owner, const std::string& name, TimeInterval delay,
                       void (Owner::*method)()) {
    Owner* target = owner.get();
    performAfterDelay(owner, name, delay, [target, method] { (target->*method)(); });
}
// Cancels the owner's pending requests of that name, or all of them when the name is empty.
void cancelPreviousPerformRequests(const Object* owner, const std::string& name = {});

}  // namespace fnd
