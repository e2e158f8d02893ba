// Block timers on the manual clock: the class-wide pause keeps each timer's
// remainder and rhythm, stop empties the registry, one-shots run once.
#include "core/UQTimer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/JWTimerWeakTarget.h"
#include "core/TimerAddition.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each case records the run-loop time at its start, and tick times are read as seconds from it.
class UQTimerTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        start = fnd::RunLoop::main().now();
    }
    void TearDown() override {
        // Stops every timer in the registry, including those from tickingTimer that nothing else
        // holds.
        UQTimer::allTimerStop();
        PlatformTest::TearDown();
    }

    // A running timer that notes the time of each tick, relative to the start.
    std::shared_ptr<UQTimer> tickingTimer(double interval, std::vector<double>& ticks) {
        auto timer = std::make_shared<UQTimer>();
        // The block ignores the object it is given and notes the rounded time of each tick into
        // the caller's vector.
        timer->powerUp(interval, [this, &ticks](const fnd::Value&) { ticks.push_back(sinceStart()); });
        return timer;
    }

    // Seconds since the start, to the millisecond (times near 1.7e9 s carry rounding).
    double sinceStart() const { return std::round((fnd::RunLoop::main().now() - start) * 1000) / 1000; }

    double start = 0;
};

TEST_F(UQTimerTest, GlobalPauseKeepsEachTimersRemainderAndRhythm) {
    std::vector<double> fast, slow;
    auto a = tickingTimer(1.0, fast);
    auto b = tickingTimer(3.0, slow);
    advance(0.6);  // a is due 0.4 s later, b 2.4 s later
    UQTimer::allTimerPause();
    advance(2.0);
    UQTimer::allTimerPause();  // a second pause keeps the first pause's start
    advance(8.0);
    EXPECT_TRUE(fast.empty());
    EXPECT_TRUE(a->paused());
    UQTimer::allTimerResume();  // at 10.6
    // After the resume at 10.6, a is due at 11.0, so 10.99 is early and 11.01 just past. It then
    // keeps its 1 s rhythm, and b, 2.4 s after the resume, ticks once at 13.0.
    advance(0.39);
    EXPECT_TRUE(fast.empty());
    advance(0.02);
    EXPECT_EQ(fast, std::vector<double>{11.0}) << "0.4 s after the resume";
    advance(3.0);  // to 14.01
    EXPECT_EQ(fast, (std::vector<double>{11.0, 12.0, 13.0, 14.0}));
    EXPECT_EQ(slow, (std::vector<double>{13.0}));
}

TEST_F(UQTimerTest, ResumeWithoutPauseAndPauseWhenIdleChangeNothing) {
    std::vector<double> ticks;
    auto timer = tickingTimer(1.0, ticks);
    advance(0.5);
    // Resuming a timer that was never paused keeps its fire date at start + 1.0. The idle timer
    // was never powered up, so pausing it changes nothing.
    timer->resume();
    EXPECT_EQ(timer->fireDate()->since1970, start + 1.0);
    auto idle = std::make_shared<UQTimer>();
    idle->pause();
    EXPECT_FALSE(idle->paused());
    EXPECT_FALSE(idle->working());
    advance(0.5);
    EXPECT_EQ(ticks, std::vector<double>{1.0});
}

TEST_F(UQTimerTest, AllTimerStopEmptiesTheRegistryAndLetsTheTimersGo) {
    std::vector<double> ticks;
    std::weak_ptr<UQTimer> first = tickingTimer(1.0, ticks);
    std::weak_ptr<UQTimer> second = tickingTimer(2.0, ticks);
    // Nothing but the registry holds them, and they keep ticking.
    advance(2.0);
    // Both are due at 2.0: first ticks at 1.0 and 2.0, second at 2.0. That makes three notes,
    // though only weak pointers are held outside the registry.
    EXPECT_EQ(ticks, (std::vector<double>{1.0, 2.0, 2.0}));
    EXPECT_EQ(UQTimer::timerMapCount(), 2u);
    auto kept = first.lock();
    // kept holds the first timer across the stop so it can be seen no longer working. second had
    // only the registry and is freed.
    UQTimer::allTimerStop();
    EXPECT_EQ(UQTimer::timerMapCount(), 0u);
    EXPECT_FALSE(kept->working());
    EXPECT_TRUE(second.expired());
    advance(5.0);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u);
}

TEST_F(UQTimerTest, AOneShotTimerRunsOnceWithItsObjectThenStops) {
    auto timer = std::make_shared<UQTimer>();
    std::vector<fnd::Value> seen;
    timer->powerUpOnce(
        2.0, [&](const fnd::Value& object) { seen.push_back(object); }, "payload");
    EXPECT_TRUE(timer->working());
    EXPECT_EQ(UQTimer::timerMapCount(), 1u);
    advance(10.0);
    EXPECT_EQ(seen, std::vector<fnd::Value>{"payload"});
    EXPECT_FALSE(timer->working());
    EXPECT_EQ(UQTimer::timerMapCount(), 0u);
}

TEST_F(UQTimerTest, NonBlockingOnlyTakesEffectOnARunningTimer) {
    struct Case {
        bool beforePowerUp;
        bool answer;
        std::size_t ticksWhileTracking;
    };
    // Before powerUp, nonbloking(true) answers false and has no effect, so there are no ticks in
    // tracking mode. After powerUp it answers true and the timer ticks twice in two tracked
    // seconds. The later nonbloking(false) answers false and does not stop those ticks.
    for (Case c : {Case{true, false, 0}, Case{false, true, 2}}) {
        std::vector<double> ticks;
        auto timer = std::make_shared<UQTimer>();
        if (c.beforePowerUp) {
            EXPECT_EQ(timer->nonbloking(true), c.answer);
        }
        timer->powerUp(1.0, [&](const fnd::Value&) { ticks.push_back(0); });
        if (!c.beforePowerUp) {
            EXPECT_EQ(timer->nonbloking(true), c.answer);
        }
        EXPECT_FALSE(timer->nonbloking(false));
        fnd::RunLoop::main().pushMode(fnd::RunLoopMode::Tracking);
        advance(2.0);
        fnd::RunLoop::main().popMode();
        EXPECT_EQ(ticks.size(), c.ticksWhileTracking) << "non-blocking set " << (c.beforePowerUp ? "before" : "after");
        timer->shutDown();
    }
}

TEST_F(UQTimerTest, PoweringUpARunningTimerReplacesItsSchedule) {
    std::vector<double> ticks;
    auto timer = tickingTimer(1.0, ticks);
    advance(0.5);
    // Powering up again at 0.5 s drops the 1 s schedule, which would have ticked at 1.0, 2.0 and
    // 3.0. Only the new schedule runs, once at 2.5 s.
    timer->powerUp(2.0, [&](const fnd::Value&) { ticks.push_back(-1); });
    advance(3.0);
    EXPECT_EQ(ticks, std::vector<double>{-1}) << "the first schedule must not tick on unreachable";
    EXPECT_EQ(UQTimer::timerMapCount(), 1u);
}

// --- pausing plain run-loop timers

TEST_F(UQTimerTest, PlainTimersPauseAndResumeByTheirFireDate) {
    int fired = 0;
    // Paused at once, the repeating 1 s timer misses five seconds; resumed after 0.5 s, it fires
    // at 5.5.
    auto timer = fnd::Timer::scheduled(1.0, true, [&](fnd::Timer&) { ++fired; });
    pauseTimer(timer);
    advance(5.0);
    EXPECT_EQ(fired, 0);
    resumeTimerAfterTimeInterval(timer, 0.5);
    advance(0.5);
    EXPECT_EQ(fired, 1);
    pauseTimer(timer);
    // A pause then a resume with no delay makes it due at once, so advance(0) fires it.
    resumeTimer(timer);
    advance(0);
    EXPECT_EQ(fired, 2);

    timer->invalidate();
    const fnd::Date before = timer->fireDate();
    pauseTimer(timer);
    resumeTimerAfterTimeInterval(timer, 3.0);
    EXPECT_EQ(timer->fireDate(), before);
    pauseTimer(nullptr);  // nothing to pause
}

// --- the weak go-between

class Banner : public fnd::Object {
public:
    void nextPage(fnd::Timer&) { ++pages; }
    int pages = 0;
};

TEST_F(UQTimerTest, AWeakTargetTimerStopsItselfOnceItsOwnerIsFreed) {
    auto banner = std::make_shared<Banner>();
    std::weak_ptr<Banner> weakBanner = banner;
    auto timer = JWTimerWeakTarget::scheduledTimer(1.0, banner, &Banner::nextPage);
    advance(2.0);
    EXPECT_EQ(banner->pages, 2);
    // With the owner freed, the timer stays valid until its next fire at 3.0 s. Then it
    // invalidates itself and leaves the run loop with no timers.
    banner.reset();
    EXPECT_TRUE(weakBanner.expired()) << "the timer must not keep its owner alive";
    EXPECT_TRUE(timer->isValid());
    advance(1.0);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u);
}

}  // namespace
