// Through the executable against the sample server: the exam-point lesson
// tree from the home tab, unfolded to 主旨概括, whose "查看" opens the lesson
// pager over its category (tests/app/scripts/study/lesson-tree.qds).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

class LessonTreeRunTest : public qd::test::PlatformTest {};

TEST_F(LessonTreeRunTest, ViewOnMainIdeaOpensThePagerTitledWithItsName) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() + scriptFile("study/lesson-tree", {{"shots", app.snapshotFolder().string()}});
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // Asked on each appearance: the first and the return from the pager.
    EXPECT_EQ(server.requests("category/resolve").count(), 2u);
    // The pager asked for the lessons of the one category the row stands for.
    fnd::Value lists = server.requests("resolve/list");
    ASSERT_EQ(lists.count(), 1u);
    ASSERT_EQ(lists.at(0)["data"]["categoryIds"].count(), 1u);
    EXPECT_EQ(lists.at(0)["data"]["categoryIds"].at(0).integerValue(), 1021);
}

}  // namespace
