// The shared second counter on the run loop's manual clock: its rhythm from
// each start, stops that drop the part of a second, several observers on one
// counter, and observers that leave with their owners.
#include "platform/foundation/SecondCounter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

struct Listener : fnd::Object {
    std::vector<long long> heard;
    void secondPassed(long long seconds) { heard.push_back(seconds); }
};

class SecondCounterTest : public PlatformTest {};

TEST_F(SecondCounterTest, CountsWholeSecondsFromEachStart) {
    auto counter = fnd::SecondCounter::make();
    counter->start();
    advance(0.9);
    EXPECT_EQ(counter->seconds(), 0) << "the first tick comes a full second after the start";
    // 0.9 s plus 0.1 s makes exactly one second since start, which is the first tick.
    advance(0.1);
    EXPECT_EQ(counter->seconds(), 1);

    advance(0.7);
    // The stop comes 0.7 s into the second second, so the count stays at 1.
    counter->stop();
    EXPECT_FALSE(counter->isRunning());
    advance(60);
    EXPECT_EQ(counter->seconds(), 1) << "nothing counts while stopped";

    counter->start();
    counter->start();  // a second start changes nothing
    // After the restart the rhythm starts over: 0.5 s gives no tick, and the next 0.5 s completes
    // a second, 1 to 2.
    advance(0.5);
    EXPECT_EQ(counter->seconds(), 1) << "the 0.7 s run before the stop is dropped";
    advance(0.5);
    EXPECT_EQ(counter->seconds(), 2);
    // Three more whole seconds take it from 2 to 5.
    advance(3);
    EXPECT_EQ(counter->seconds(), 5);
}

TEST_F(SecondCounterTest, RestsWhileAFingerDrags) {
    // The argument sets the starting count: with no tick yet, seconds() reads 10.
    auto counter = fnd::SecondCounter::make(10);
    counter->start();
    // The timer does not fire in Tracking mode, so the 3 s pass with no tick.
    fnd::RunLoop::main().pushMode(fnd::RunLoopMode::Tracking);
    advance(3);
    EXPECT_EQ(counter->seconds(), 10);
    fnd::RunLoop::main().popMode();
    // advance(0) lets the loop fire the overdue timer once back in the default mode; three missed
    // seconds give one step, 10 to 11.
    advance(0);
    EXPECT_EQ(counter->seconds(), 11) << "missed ticks collapse into one";
}

TEST_F(SecondCounterTest, EveryObserverHearsEveryTickInTheOrderJoined) {
    auto counter = fnd::SecondCounter::make();
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    std::vector<int> order;
    counter->onTick(first, &Listener::secondPassed);
    counter->onTick(second, [&order] { order.push_back(2); });
    // first is an owner twice: once by method, once by block. Each tick runs the blocks in the
    // order they were joined: 2, then 1.
    counter->onTick(first, [&order] { order.push_back(1); });
    counter->start();
    advance(2);
    EXPECT_EQ(first->heard, (std::vector<long long>{1, 2}));
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(counter->observerCount(), 3u);

    // Dropping the owner's last reference drops its observer; the next tick hears only 1, and the
    // count of observers falls from 3 to 2.
    second.reset();
    advance(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1, 1})) << "an observer leaves with its owner";
    EXPECT_EQ(counter->observerCount(), 2u);
}

TEST_F(SecondCounterTest, AnObserverMayStopTheCounterAndTheOthersStillHearThatTick) {
    auto counter = fnd::SecondCounter::make();
    auto listener = std::make_shared<Listener>();
    // The counter owns its own observer, and the block reaches it through the reference to the
    // local.
    counter->onTick(counter, [&counter] {
        if (counter->seconds() == 2) counter->stop();
    });
    counter->onTick(listener, &Listener::secondPassed);
    counter->start();
    // The stop comes on the tick that reads 2, yet the listener joined later still hears that
    // tick; nothing counts in the 3 s after it.
    advance(5);
    EXPECT_EQ(listener->heard, (std::vector<long long>{1, 2}));
    EXPECT_FALSE(counter->isRunning());
}

TEST_F(SecondCounterTest, ACounterThatGoesAwayLeavesNoTimer) {
    auto listener = std::make_shared<Listener>();
    {
        auto counter = fnd::SecondCounter::make();
        counter->onTick(listener, &Listener::secondPassed);
        counter->start();
    }
    // The counter died at the end of the scope, so its started timer never fires.
    advance(3);
    EXPECT_TRUE(listener->heard.empty());
}

}  // namespace
}  // namespace qd::test
