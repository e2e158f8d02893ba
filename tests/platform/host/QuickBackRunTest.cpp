// A candidate on the older desktop opens the paper list while the server is
// slow with its first page and goes back at once: the list's blocking
// "加载中..." goes with it, though its reply's callback never runs, and the
// desktop's tiles answer again. QD_RENDER_SNAPSHOTS=<folder> keeps the screens.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class QuickBackRunTest : public qd::test::PlatformTest {};

TEST_F(QuickBackRunTest, LeavingThePaperListWhileItLoadsLeavesTheDesktopUsable) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    server.setNextReply("subject/list", SampleReply::slow(4));
    const std::string steps =
        qd::test::scriptFile("common/log-in") +
        qd::test::scriptFile("papers/leave-while-loading", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    fnd::Value asked = server.requests("subject/list");
    ASSERT_GE(asked.count(), 1u);
    EXPECT_EQ(asked.at(0)["data"]["page"].stringValue(), "1");
}

}  // namespace
