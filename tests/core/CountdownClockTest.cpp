// The pure countdown on the run loop's manual clock: ticks, pause and resume,
// the seconds left set from outside, and the run-out after the last tick.
#include "core/CountdownClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// Records each tick as its number of seconds left, and each run-out as "out", in the order they
// were heard.
struct Watcher : fnd::Object {
    std::vector<std::string> heard;
    void tick(int left) { heard.push_back(std::to_string(left)); }
    void ranOut() { heard.emplace_back("out"); }
};

class CountdownClockTest : public PlatformTest {
protected:
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();

    // Makes a clock of the given seconds with both the tick and the run-out wired to the watcher.
    std::shared_ptr<CountdownClock> watched(int seconds) {
        auto clock = CountdownClock::make(seconds);
        clock->onTick(watcher, &Watcher::tick);
        clock->onRanOut(watcher, &Watcher::ranOut);
        return clock;
    }
};

// From 3, the ticks report 2, 1 and 0, then "out". Half a second hears nothing.
TEST_F(CountdownClockTest, TakesASecondOffEachSecondAndRunsOutOnceAtZero) {
    auto clock = watched(3);
    clock->start();
    advance(0.5);
    EXPECT_TRUE(watcher->heard.empty());
    advance(10);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"2", "1", "0", "out"}));
    EXPECT_EQ(clock->remaining(), 0);
    EXPECT_FALSE(clock->isRunning());
    advance(3);
    EXPECT_EQ(watcher->heard.size(), 4u) << "at 0 it stands";

    // Restarted at 0, the next tick reports 0 and runs out a second time, then the clock stops.
    clock->start();
    advance(1);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"2", "1", "0", "out", "0", "out"}))
        << "started at 0, its next tick runs out again";
    EXPECT_FALSE(clock->isRunning());
}

// 2.6 seconds give two ticks, 100 to 98. The pause drops the 0.6 second, so after the resume 0.6 s
// changes nothing and a further 0.4 s reaches 97.
TEST_F(CountdownClockTest, APauseStopsTheTimeAndDropsThePartOfASecond) {
    auto clock = watched(100);
    clock->start();
    advance(2.6);
    clock->pause();
    advance(600);
    EXPECT_EQ(clock->remaining(), 98);
    clock->start();
    advance(0.6);
    EXPECT_EQ(clock->remaining(), 98) << "the first tick after a resume comes a full second later";
    advance(0.4);
    EXPECT_EQ(clock->remaining(), 97);
}

// setRemaining(5) tells no one. Two seconds then report 4 and 3.
TEST_F(CountdownClockTest, TheSecondsLeftSetFromOutsideCarryOnAndTellNoOne) {
    auto clock = watched(900);
    clock->setRemaining(5);
    EXPECT_TRUE(watcher->heard.empty());
    clock->start();
    advance(2);
    EXPECT_EQ(clock->remaining(), 3);

    // Set to 0, the clock stops with no tick and no "out". Negative values, set or given to make,
    // become 0.
    clock->setRemaining(0);
    EXPECT_FALSE(clock->isRunning()) << "set to 0 it stops without running out";
    advance(3);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"4", "3"}));

    clock->setRemaining(-4);
    EXPECT_EQ(clock->remaining(), 0) << "never below 0";
    EXPECT_EQ(CountdownClock::make(-30)->remaining(), 0);
}

TEST_F(CountdownClockTest, ObserversThatPauseTheClockStopItsNextTick) {
    auto clock = watched(10);
    // A second tick observer pauses the clock at 8, so the watcher hears 9 and 8 and nothing more
    // in 5 seconds.
    clock->onTick(clock, [&clock](int left) {
        if (left == 8) clock->pause();
    });
    clock->start();
    advance(5);
    EXPECT_EQ(clock->remaining(), 8);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"9", "8"}));
}

TEST_F(CountdownClockTest, AClockThatGoesAwayStopsTicking) {
    auto clock = watched(10);
    clock->start();
    // Once the test drops its pointer, no tick reaches the watcher in the 3 seconds that follow.
    clock.reset();
    advance(3);
    EXPECT_TRUE(watcher->heard.empty());
}

}  // namespace
}  // namespace qd::test
