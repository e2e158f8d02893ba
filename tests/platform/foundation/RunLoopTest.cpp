/*
 * Tests the main RunLoop with its timers, dispatch helpers and poll sources. Most cases drive a
 * manual clock through the fixture's advance, so fire times are exact and recorded relative to the
 * test's start. Others use real time, worker threads or a pipe. The cases cover repeating and
 * one-shot timers, modes that hold default-mode timers back while tracking, pausing by fire date,
 * blocks that run the loop themselves, the order of timers due together, delayed performs and
 * their cancellation, posting and stopping across threads, wait patience, a serial queue, and file
 * and descriptor-less poll sources.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <functional>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

using fnd::RunLoop;
using fnd::RunLoopMode;
using fnd::RunLoopModes;
using fnd::Timer;

namespace {

class RunLoopTest : public qd::test::PlatformTest {
protected:
    RunLoop& loop() { return RunLoop::main(); }
    std::vector<double> fired;
    // Returns a block that stores each fire time as seconds since start, so the expected values
    // read 1.0, 2.0 and so on.
    Timer::Block record() {
        return [this](Timer&) { fired.push_back(loop().now() - start); };
    }
    double start = 0;
    // start is read after the base SetUp, so recorded times are measured from the moment each test
    // begins.
    void SetUp() override {
        PlatformTest::SetUp();
        start = loop().now();
    }
};

TEST_F(RunLoopTest, RepeatingTimerFiresAtEachPeriodAtItsOwnTime) {
    Timer::scheduled(1.0, true, record());
    // Within 3.5 s the 1 s timer fires at 1, 2 and 3; the last half second is too short for a
    // fourth.
    advance(3.5);
    EXPECT_EQ(fired, (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndBecomesInvalid) {
    auto timer = Timer::scheduled(2.0, false, record());
    // Ten seconds pass, but the one-shot fires once at 2 and is then removed from the loop.
    advance(10);
    EXPECT_EQ(fired, (std::vector<double>{2.0}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(RunLoopTest, DefaultModeTimersWaitWhileTrackingAndMissedTicksCollapse) {
    auto blocking = Timer::scheduled(1.0, true, record());
    std::vector<double> common;
    // Timer::make builds the timer without scheduling it, so it can be added for the common modes
    // instead of the default mode alone.
    auto nonBlocking = Timer::make(1.0, true, [&](Timer&) { common.push_back(loop().now() - start); });
    loop().addTimer(nonBlocking, RunLoopModes::common());

    advance(1.0);                            // both fire at 1
    loop().pushMode(RunLoopMode::Tracking);  // the user starts dragging
    advance(3.5);                            // 2, 3, 4 pass: only the common-mode timer fires
    loop().popMode();
    advance(0.0);  // the missed ticks of the default-mode timer collapse into one
    advance(1.0);  // and its rhythm goes on: next at 5

    // 4.5 is the moment the mode is popped, when the ticks missed at 2, 3 and 4 run once together;
    // 5.0 is the next tick on the original rhythm.
    EXPECT_EQ(fired, (std::vector<double>{1.0, 4.5, 5.0}));
    EXPECT_EQ(common, (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0}));
}

TEST_F(RunLoopTest, DistantFireDatePausesAndNewFireDateResumes) {
    auto timer = Timer::scheduled(1.0, true, record());
    advance(1.0);
    // distantFuture pauses the repeating timer, so nothing fires from 1 to 101.
    timer->setFireDate(fnd::Date::distantFuture());
    advance(100);
    // The new fire date is 101.5 and the 1 s period continues from there, giving 102.5 before 103.
    timer->setFireDate(fnd::Date::now().addingTimeInterval(0.5));
    advance(2.0);
    EXPECT_EQ(fired, (std::vector<double>{1.0, 101.5, 102.5}));
}

TEST_F(RunLoopTest, FireRunsNowWithoutMovingARepeatingSchedule) {
    auto timer = Timer::scheduled(1.0, true, record(), fnd::Value("info"));
    // fire() runs the block at 0 and leaves the repeating timer valid, ticking next at 1.0.
    timer->fire();
    advance(1.0);
    EXPECT_EQ(fired, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(timer->userInfo().text(), "info");
}

TEST_F(RunLoopTest, InvalidateInsideTheBlockStopsTheTimerAndReleasesItsCaptures) {
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owner;
    int ticks = 0;
    // owner is captured by value, so after the reset below only the block holds it; the timer
    // fires at 1 and 2, invalidates itself, and must then release the capture, which
    // watch.expired() confirms.
    Timer::scheduled(1.0, true, [&ticks, owner](Timer& t) {
        if (++ticks == 2) t.invalidate();
    });
    owner.reset();
    advance(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(watch.expired());
}

// A block that runs the loop (a driver settling the screen, a nested wait)
// does not meet its own timer in there: a one-shot timer is still valid
// until its block returns, and would otherwise run again inside itself.
TEST_F(RunLoopTest, ATimerWhoseBlockRunsTheLoopIsNotFiredAgainInsideIt) {
    struct Case {
        const char* name;
        bool repeats;
        std::function<void()> nested;
    };
    // Each case runs the loop from inside the block in a different way, with one-shot and
    // repeating timers.
    const Case cases[] = {
        {"one-shot, drain", false, [this] { loop().drain(); }},
        {"one-shot, advance", false, [this] { loop().advance(0.5); }},
        {"one-shot, runUntil", false, [this] { (void)loop().runUntil([] { return false; }, 0.01); }},
        {"repeating, drain", true, [this] { loop().drain(); }},
    };
    for (const auto& c : cases) {
        int runs = 0;
        int depth = 0, deepest = 0;
        auto timer = Timer::scheduled(1.0, c.repeats, [&](Timer&) {
            ++runs;
            deepest = std::max(deepest, ++depth);
            c.nested();
            --depth;
        });
        advance(1.0);
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_EQ(deepest, 1) << c.name << ": the block ran inside itself";
        // A one-shot ends up invalid once its block has returned; a repeating timer stays valid
        // until it is invalidated below.
        EXPECT_EQ(timer->isValid(), c.repeats) << c.name;
        // Invalidating here leaves no timer behind for the next case.
        timer->invalidate();
    }
}

TEST_F(RunLoopTest, TimersDueTogetherFireInTheOrderTheyWereScheduled) {
    std::string order;
    Timer::scheduled(1.0, false, [&](Timer&) { order += "a"; });
    Timer::scheduled(1.0, false, [&](Timer&) { order += "b"; });
    // c falls due at 0.5 and fires first; a and b both fall due at 1.0 and keep the order they
    // were scheduled in.
    Timer::scheduled(0.5, false, [&](Timer&) { order += "c"; });
    advance(1.0);
    EXPECT_EQ(order, "cab");
}

TEST_F(RunLoopTest, DispatchAfterRunsInEveryModeAndPerformAfterDelayOnlyInDefault) {
    std::string order;
    loop().pushMode(RunLoopMode::Tracking);
    // At 2.0, still tracking, only the dispatchAfter block has run; after popMode, advance(0) lets
    // the overdue perform run.
    fnd::dispatchAfter(1.0, [&] { order += "after;"; });
    auto owner = std::make_shared<fnd::Object>();
    fnd::performAfterDelay(owner, "reload", 1.0, [&] { order += "perform;"; });
    advance(2.0);
    EXPECT_EQ(order, "after;");
    loop().popMode();
    advance(0);
    EXPECT_EQ(order, "after;perform;");
}

TEST_F(RunLoopTest, CancelledPerformNeverRunsAndOthersDo) {
    std::string order;
    auto owner = std::make_shared<fnd::Object>();
    auto other = std::make_shared<fnd::Object>();
    fnd::performAfterDelay(owner, "a", 1.0, [&] { order += "a"; });
    fnd::performAfterDelay(owner, "b", 1.0, [&] { order += "b"; });
    fnd::performAfterDelay(other, "a", 1.0, [&] { order += "x"; });
    // Cancelling by owner and name removes only owner's "a"; other's request with the same name
    // still runs, giving "bx".
    fnd::cancelPreviousPerformRequests(owner.get(), "a");
    advance(1.0);
    EXPECT_EQ(order, "bx");
}

TEST_F(RunLoopTest, WorkersPostResultsBackToTheLoopThread) {
    std::atomic<bool> onLoopThread{false};
    bool done = false;
    // The worker's block goes back through dispatchAsyncMain, and runUntil runs it on this thread,
    // where isMainThread must hold.
    fnd::DispatchQueue::background().async([&] {
        fnd::dispatchAsyncMain([&] {
            onLoopThread = fnd::isMainThread();
            done = true;
        });
    });
    EXPECT_TRUE(loop().runUntil([&] { return done; }, 5.0));
    EXPECT_TRUE(onLoopThread);
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterTheTimeOutWithoutMovingTheManualClock) {
    double before = loop().now();
    // runUntil waits in real time: the predicate never holds, so it returns false after 0.05 s
    // while the manual clock still reads the same.
    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));
    EXPECT_EQ(loop().now(), before);
}

TEST_F(RunLoopTest, PatienceStretchesTheTimeOutOfAWaitForAWorker) {
    const double patience = fnd::RunLoop::waitPatience();
    // With patience at 100, the 0.05 s wait is stretched enough to outlast the worker's 200 ms
    // sleep.
    fnd::RunLoop::setWaitPatience(100);
    std::atomic<bool> done = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fnd::dispatchAsyncMain([&] { done = true; });
    });
    // 0.05 s alone would give up long before the worker's block comes.
    EXPECT_TRUE(loop().runUntil([&] { return done.load(); }, 0.05));
    worker.join();
    // The earlier patience is restored so later waits keep their usual time-out.
    fnd::RunLoop::setWaitPatience(patience);
}

TEST_F(RunLoopTest, SerialQueueKeepsOrder) {
    std::vector<int> seen;
    {
        fnd::DispatchQueue queue("test");
        // seen is captured by reference and i by value, so each block appends its own number.
        for (int i = 0; i < 100; ++i) queue.async([&seen, i] { seen.push_back(i); });
        int last = -1;
        // sync runs after all 100 earlier blocks on the same serial queue, so last must be 99.
        queue.sync([&] { last = seen.empty() ? -1 : seen.back(); });
        EXPECT_EQ(last, 99);
    }
    // The queue has gone out of scope here, and every block has run in order.
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(RunLoopTest, StopEndsRunFromAnotherThread) {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false, returned = false;
    // The worker stops the loop from its own thread once the loop runs: a
    // stop that does not wake the sleeping loop leaves run() asleep.
    std::thread stopper([&] {
        // The loop thread sets running when it runs this block, which shows the loop is processing
        // before the stop is sent.
        fnd::dispatchAsyncMain([&] {
            std::lock_guard lock(mutex);
            running = true;
            changed.notify_all();
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running; });
        lock.unlock();
        RunLoop::main().stop();
    });
    // Nothing else could end the run without hiding the fault, so a run
    // that never returns ends the test program with the failure named.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, std::chrono::seconds(60), [&] { return returned; })) return;
        std::fprintf(stderr, "RunLoopTest: run() did not return within 60 s of a stop from another thread\n");
        // _Exit ends the process without running destructors or atexit handlers, so a stuck loop
        // thread cannot hold up the exit.
        std::_Exit(1);
    });
    loop().run();
    {
        std::lock_guard lock(mutex);
        // Tells the watchdog that run() has returned, so it exits quietly.
        returned = true;
        changed.notify_all();
    }
    stopper.join();
    watchdog.join();
    EXPECT_TRUE(running) << "the loop ran the worker's block before it stopped";
}

TEST(RunLoopSystemClock, RunFiresTimersInRealTime) {
    // This test has no fixture, so it resets the main loop itself and swaps in the real clock.
    RunLoop::main().reset();
    RunLoop::main().setClock(std::make_shared<fnd::SystemClock>());
    int ticks = 0;
    // Fires every 10 ms of real time; on the third tick it invalidates itself and stops the loop,
    // so run() returns with ticks at 3.
    Timer::scheduled(0.01, true, [&](Timer& t) {
        if (++ticks == 3) {
            t.invalidate();
            RunLoop::main().stop();
        }
    });
    RunLoop::main().run();
    EXPECT_EQ(ticks, 3);
}

// Descriptors wake the loop and run their blocks on it, whatever the clock.
class RunLoopFileSourceTest : public RunLoopTest {
protected:
    // fds[0] is the pipe's read end and fds[1] its write end; TearDown closes both.
    int fds[2] = {-1, -1};
    void SetUp() override {
        RunLoopTest::SetUp();
        ASSERT_EQ(::pipe(fds), 0);
    }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
        RunLoopTest::TearDown();
    }
    // One byte in the pipe makes the read end readable.
    void writeByte() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
};

TEST_F(RunLoopFileSourceTest, ReadableDescriptorRunsItsBlockUntilRemoved) {
    int calls = 0;
    auto source = loop().addFileSource(fds[0], fnd::FileEvents::Readable, [&](short revents) {
        EXPECT_TRUE(revents & fnd::FileEvents::Readable);
        char byte;
        // The byte is read out because a descriptor left readable would make poll report it again.
        ASSERT_EQ(::read(fds[0], &byte, 1), 1);
        ++calls;
    });
    // The pipe is still empty, so draining the loop does not call the block.
    loop().drain();
    EXPECT_EQ(calls, 0);  // nothing to read yet

    writeByte();
    EXPECT_TRUE(loop().runUntil([&] { return calls == 1; }, 5));

    // After removal a new byte no longer reaches the block, so calls stays at 1.
    loop().removePollSource(source);
    writeByte();
    loop().drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(RunLoopFileSourceTest, WriterThreadWakesASleepingRunAndStopEndsIt) {
    bool read = false;
    loop().addFileSource(fds[0], fnd::FileEvents::Readable, [&](short) {
        char byte;
        ASSERT_EQ(::read(fds[0], &byte, 1), 1);
        read = true;
        // Stopping from inside the block is the only way run() returns in this test.
        loop().stop();
    });
    // The write comes from another thread and must wake the loop sleeping in run().
    std::thread writer([this] { writeByte(); });
    loop().run();  // returns only through the source's stop
    writer.join();
    EXPECT_TRUE(read);
}

// A source that limits the wait and counts its dispatches, as an embedded
// engine's context does.
class CountingSource : public fnd::PollSource {
public:
    int prepared = 0, dispatched = 0;
    double wait = -1;
    // Adds no descriptors and only lowers the loop's longest wait to wait.
    void prepare(std::vector<pollfd>&, double& maxWait) override {
        ++prepared;
        maxWait = wait;
    }
    // With no descriptors, every dispatch receives a count of 0.
    void dispatch(const pollfd*, std::size_t count) override {
        EXPECT_EQ(count, 0u);
        ++dispatched;
    }
};

TEST_F(RunLoopFileSourceTest, SourceWithoutDescriptorsIsDispatchedAfterEachWaitAndCanShortenIt) {
    auto source = std::make_shared<CountingSource>();
    // With each wait capped at 0.01 s, a 0.1 s runUntil has room for at least two rounds.
    source->wait = 0.01;
    loop().addPollSource(source);
    // No timer and nothing posted: only the source's limit ends each wait.
    EXPECT_FALSE(loop().runUntil([&] { return false; }, 0.1));
    EXPECT_GE(source->dispatched, 2);
    // Each round calls prepare once before the wait and dispatch once after it, so the two counts
    // stay equal.
    EXPECT_EQ(source->prepared, source->dispatched);

    loop().reset();  // sources are forgotten between tests
    int before = source->dispatched;
    // After reset the source is gone, so draining must not dispatch it again.
    loop().drain();
    EXPECT_EQ(source->dispatched, before);
}

}  // namespace
