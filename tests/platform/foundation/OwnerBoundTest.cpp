/*
 * Tests callbacks bound to an owner. Timers, main-queue and delayed dispatch, named delayed
 * performs, notification observers and answering blocks call a member function or callable only
 * while the owner lives, and the binding does not keep the owner alive. An owner can be any class
 * held by a shared pointer, passed as a shared, weak or raw pointer. A raw pointer binds only when
 * a shared pointer already holds the object. The fixture's advance moves time on the main run
 * loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBoundAnswer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

using fnd::Timer;

namespace {

// An owner that counts what reached it, through member functions of both shapes.
class Counter : public fnd::Object {
public:
    void tick() { ++ticks; }
    void tickWithTimer(Timer& timer) {
        ++ticks;
        lastTimer = &timer;
    }
    void heard(const fnd::Notification& n) { names += n.name + ";"; }
    void heardNothingMore() { names += "?;"; }

    // ticks counts calls from both tick forms; lastTimer records which timer reached the form that
    // takes it.
    int ticks = 0;
    Timer* lastTimer = nullptr;
    std::string names;
};

// Not an fnd::Object: any class living in a shared pointer can own callbacks.
struct PlainOwner : std::enable_shared_from_this<PlainOwner> {
    int calls = 0;
    void call() { ++calls; }
    // Answers true on the first two calls and false from the third (calls goes 1, 2, 3 against the
    // bound of 3); elapsed only has to be non-negative.
    bool keepGoing(double elapsed) { return ++calls < 3 && elapsed >= 0; }
};

class OwnerBoundTest : public qd::test::PlatformTest {
protected:
    fnd::RunLoop& loop() { return fnd::RunLoop::main(); }
};

TEST_F(OwnerBoundTest, TimerCallsTheOwnersMemberFunctionWithOrWithoutTheTimer) {
    auto counter = std::make_shared<Counter>();
    auto plain = Timer::scheduled(1.0, true, counter, &Counter::tick);
    auto withTimer = Timer::scheduled(1.0, false, counter, &Counter::tickWithTimer);
    // In 2.5 s the repeating 1 s timer fires at 1 and 2 and the one-shot fires at 1, giving 3
    // ticks.
    advance(2.5);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_EQ(counter->lastTimer, withTimer.get());
}

TEST_F(OwnerBoundTest, RepeatingTimerStopsAndLeavesTheRunLoopOnceItsOwnerIsGone) {
    int calls = 0;
    auto counter = std::make_shared<Counter>();
    Counter* raw = counter.get();
    // A raw pointer to an object that a shared_ptr holds is still bound to that object's lifetime,
    // so resetting counter stops the calls.
    auto timer = Timer::scheduled(1.0, true, raw, [&] { ++calls; });
    advance(1.0);
    EXPECT_EQ(calls, 1);
    counter.reset();
    advance(3.0);
    EXPECT_EQ(calls, 1);
    // Once the owner is gone the timer invalidates itself and leaves the loop instead of
    // continuing to fire.
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(OwnerBoundTest, TimerDoesNotKeepItsOwnerAlive) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = counter;
    auto timer = Timer::scheduled(1.0, true, counter, &Counter::tick);
    counter.reset();
    // The owner expires while the timer is still alive in timer, so the timer never owned it.
    EXPECT_TRUE(watch.expired());
}

TEST_F(OwnerBoundTest, ARawPointerNotHeldByASharedPointerBindsToNothing) {
    Counter unowned;
    // unowned lives on the stack with no shared_ptr, so the timer has nothing to bind to and never
    // calls tick.
    auto timer = Timer::scheduled(1.0, false, &unowned, &Counter::tick);
    advance(1.0);
    EXPECT_EQ(unowned.ticks, 0);
}

TEST_F(OwnerBoundTest, MainQueueAndDelayedBlocksRunOnlyWhileTheOwnerLives) {
    auto kept = std::make_shared<PlainOwner>();
    auto dropped = std::make_shared<PlainOwner>();
    int droppedCalls = 0;
    // kept receives two calls: one from the queued member call and one from the delayed lambda
    // after 1 s.
    fnd::dispatchAsyncMain(kept, &PlainOwner::call);
    fnd::dispatchAfter(1.0, kept, [&] { kept->call(); });
    fnd::dispatchAsyncMain(std::weak_ptr<PlainOwner>(dropped), [&] { ++droppedCalls; });
    fnd::dispatchAfter(1.0, dropped, [&] { ++droppedCalls; });
    // dropped is released before the loop runs, so neither its queued block nor its delayed block
    // ever runs.
    dropped.reset();
    advance(1.0);
    EXPECT_EQ(kept->calls, 2);
    EXPECT_EQ(droppedCalls, 0);
}

TEST_F(OwnerBoundTest, DelayedPerformCallsAMemberFunctionAndCanBeCancelled) {
    auto counter = std::make_shared<Counter>();
    // Requests are named per owner; cancelling "cancelled" leaves only "tick", so ticks ends at 1.
    fnd::performAfterDelay(counter, "tick", 1.0, &Counter::tick);
    fnd::performAfterDelay(counter, "cancelled", 1.0, &Counter::tick);
    fnd::cancelPreviousPerformRequests(counter.get(), "cancelled");
    advance(1.0);
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(OwnerBoundTest, ObserverCanBeAMemberFunctionWithOrWithoutTheNotification) {
    auto& center = fnd::NotificationCenter::defaultCenter();
    auto counter = std::make_shared<Counter>();
    // heard takes the notification and appends its name; heardNothingMore takes none and appends
    // ?; no observer listens for C.
    center.addObserver(counter, "A", &Counter::heard);
    center.addObserver(counter, "B", &Counter::heardNothingMore);
    center.post("A");
    center.post("B");
    center.post("C");
    EXPECT_EQ(counter->names, "A;?;");
    center.removeObserver(counter.get(), "A");
    center.post("A");
    EXPECT_EQ(counter->names, "A;?;");
}

// The answering form: the owner's answer while it lives, the given one after
// (a mission that answers "stop" once its owner is gone ends instead of
// running on), and any callable or member function, with or without the arguments.
TEST_F(OwnerBoundTest, AnAnsweringBlockAnswersForItsOwnerAndGivesTheFallbackOnceItIsGone) {
    auto owner = std::make_shared<PlainOwner>();
    // While owner lives, member answers with keepGoing; afterwards it answers with the given
    // fallback, false.
    auto member = fnd::bindToOwnerOr<double>(owner, false, &PlainOwner::keepGoing);
    // With 2 the lambda builds "xx"; once the owner is gone it gives "gone" instead.
    auto lambda = fnd::bindToOwnerOr<int>(owner.get(), std::string("gone"),
                                          [](int n) { return std::string(static_cast<std::size_t>(n), 'x'); });
    // The callable takes no arguments, so the 5 passed in is dropped; it answers 7 while the owner
    // lives and -1 after.
    auto noArguments = fnd::bindToOwnerOr<int>(std::weak_ptr<PlainOwner>(owner), -1, [] { return 7; });
    EXPECT_TRUE(member(1.0));
    EXPECT_TRUE(member(1.0));
    EXPECT_FALSE(member(1.0));
    EXPECT_EQ(owner->calls, 3);
    EXPECT_EQ(lambda(2), "xx");
    EXPECT_EQ(noArguments(5), 7);
    owner.reset();
    // The fallback is returned here without calling keepGoing on the released owner.
    EXPECT_FALSE(member(1.0));
    EXPECT_EQ(lambda(2), "gone");
    EXPECT_EQ(noArguments(5), -1);
}

}  // namespace
