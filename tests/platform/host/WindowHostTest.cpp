// The desktop window on a virtual X server of the test's own (Xvfb): skipped
// where Xvfb is not installed.
#include "platform/host/WindowHost.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "tests/platform/render/RenderTestSupport.h"

extern char** environ;

namespace qd::test {
namespace {

// An X server on a free display number, which becomes DISPLAY for this process.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "800x1200x24", "-nolisten",  "tcp",      nullptr};
        if (::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = 0;
    bool ready_ = false;
};

class WindowHostTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!display.ready()) GTEST_SKIP() << "no Xvfb here";
        host = host::WindowHost::open();
        ASSERT_TRUE(host) << "the window opens on the virtual display";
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
    loop.runUntil([] { return false; }, 0.3);
    std::uint64_t settled = host->framesDrawn();
    loop.runUntil([] { return false; }, 0.3);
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

}  // namespace
}  // namespace qd::test
