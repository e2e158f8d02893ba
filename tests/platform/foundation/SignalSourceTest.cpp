/*
 * Checks that a signal's block runs later on the main run loop and not inside the handler. The
 * handler only notes the signal, and the run loop picks it up through a descriptor it watches,
 * with no thread added. Blocks run in the order their signals were raised, in tracking mode as
 * well. Installing again replaces the block for that signal. After a run loop reset, a new install
 * has the pipe watched again.
 */
#include "platform/foundation/SignalSource.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace {

class SignalSourceTest : public qd::test::PlatformTest {
protected:
    fnd::RunLoop& loop() { return fnd::RunLoop::main(); }
    std::vector<std::string> heard;
};

// Each entry under /proc/self/task is one thread of this process on Linux.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

TEST_F(SignalSourceTest, ASignalRunsItsBlockOnTheRunLoopWithNoThreadOfItsOwn) {
    std::size_t threadsBefore = threadCount();
    fnd::SignalSource::install(SIGUSR1, [&] {
        heard.push_back("usr1");
        // Stopping here is what makes run() below return.
        loop().stop();
    });
    // Installing spawns no thread.
    EXPECT_EQ(threadCount(), threadsBefore);

    ::raise(SIGUSR1);
    EXPECT_TRUE(heard.empty()) << "the handler only notes the signal";
    // Nothing else is scheduled: only the signal's descriptor can end this run.
    loop().run();
    EXPECT_EQ(heard, (std::vector<std::string>{"usr1"}));
}

TEST_F(SignalSourceTest, SignalsRunInOrderInEveryModeAndAReinstalledBlockReplacesTheOld) {
    fnd::SignalSource::install(SIGUSR1, [&] { heard.push_back("first"); });
    fnd::SignalSource::install(SIGUSR1, [&] { heard.push_back("usr1"); });
    fnd::SignalSource::install(SIGUSR2, [&] { heard.push_back("usr2"); });
    loop().pushMode(fnd::RunLoopMode::Tracking);
    ::raise(SIGUSR2);
    ::raise(SIGUSR1);
    // drain runs the pending signal blocks while Tracking is on top, so they are not held back by
    // that mode.
    loop().drain();
    loop().popMode();
    // USR2 was raised first and runs first; the block printing "first" was replaced and never
    // runs.
    EXPECT_EQ(heard, (std::vector<std::string>{"usr2", "usr1"}));
}

TEST_F(SignalSourceTest, InstallingAfterARunLoopResetWatchesThePipeAgain) {
    fnd::SignalSource::install(SIGUSR1, [&] { heard.push_back("before"); });
    loop().reset();
    // reset leaves the earlier watch behind; this install must watch the pipe again for drain to
    // deliver anything, and only the newer block runs.
    fnd::SignalSource::install(SIGUSR1, [&] { heard.push_back("after"); });
    ::raise(SIGUSR1);
    loop().drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
}

}  // namespace
