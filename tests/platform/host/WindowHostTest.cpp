// The desktop window on a virtual X server of the test's own (Xvfb): skipped
// where Xvfb is not installed.
#include "platform/host/WindowHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "tests/platform/host/VirtualDisplay.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace qd::test {
namespace {

class WindowHostTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!display.ready()) GTEST_SKIP() << "no Xvfb here";
        host = host::WindowHost::open();
        ASSERT_TRUE(host && host->isOpen()) << "the window opens on the virtual display";
    }
    void TearDown() override {
        if (host) host->stop();
        RenderTest::TearDown();
    }
    // Runs what is ready, as the loop does before it sleeps again.
    void settle() {
        while (fnd::RunLoop::main().drain()) {}
    }

    VirtualDisplay display;
    std::unique_ptr<host::WindowHost> host;
};

TEST_F(WindowHostTest, DrawsOnceAfterChangesAndNothingWhileNothingChanges) {
    auto& loop = fnd::RunLoop::main();
    host->start();
    EXPECT_EQ(loop.timerCount(), 0u) << "no timer polls the window";
    ASSERT_TRUE(loop.runUntil([&] { return host->framesDrawn() >= 1; }, 5)) << "the first frame";
    // The server's answers to the new window (map, expose) come in meanwhile.
    loop.runFor(0.3);
    std::uint64_t settled = host->framesDrawn();
    loop.runFor(0.3);
    EXPECT_EQ(host->framesDrawn(), settled) << "nothing changed, nothing drawn";

    window->setBackgroundColor(ui::Color::redColor());
    window->setBackgroundColor(ui::Color::greenColor());
    window->setNeedsDisplay();
    settle();
    EXPECT_EQ(host->framesDrawn(), settled + 1) << "a burst of changes makes one frame";

    host->stop();
    window->setBackgroundColor(ui::Color::blueColor());
    settle();
    EXPECT_EQ(host->framesDrawn(), settled + 1) << "a stopped host draws no more";
}

// No X server where DISPLAY points: the owner hears of it once, at the
// first frame, and the host draws nothing rather than failing.
TEST(WindowHostWithoutAServerTest, TellsItsOwnerAndDrawsNothing) {
    std::optional<std::string> previous;
    if (const char* value = std::getenv("DISPLAY")) previous = value;
    ::setenv("DISPLAY", ":987", 1);  // no server listens there
    auto host = host::WindowHost::open();
    ASSERT_TRUE(host) << "opened on a worker: the answer comes later";
    int failures = 0;
    host->setOnFailure([&failures] { ++failures; });
    host->start();
    host->redraw();
    fnd::RunLoop::main().drain();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(host->isOpen());
    EXPECT_EQ(host->framesDrawn(), 0u);
    host->stop();
    if (previous) ::setenv("DISPLAY", previous->c_str(), 1);
    else ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace qd::test
