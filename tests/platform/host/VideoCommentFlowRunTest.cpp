// A candidate writes, edits, answers, reports and deletes comments of a
// course in the application itself, headless, against the sample server
// (tests/app/scripts/video/comment-flow.qds), and finds their comment on
// another course under "我的点评". What the server kept shows the comment
// written at four stars and edited, the reply under its parent and both
// reports with their reasons. QD_RENDER_SNAPSHOTS=<folder> keeps the screens.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

class VideoCommentFlowRunTest : public qd::test::PlatformTest {};

TEST_F(VideoCommentFlowRunTest, WritesEditsAnswersReportsAndDeletesAComment) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    std::string steps = qd::test::AppRun::logInSteps() +
                        qd::test::scriptFile("video/comment-flow", {{"shots", run.snapshotFolder().string()}});
    ASSERT_EQ(run.runScript(steps, 400), 0) << run.logText();

    const fnd::Value added = server.requests("sc/add");
    ASSERT_EQ(added.count(), 2u);
    EXPECT_EQ(added.at(0)["data"]["star"], fnd::Value(4)) << "the fourth star";
    EXPECT_EQ(added.at(0)["data"]["type"], fnd::Value("1"));
    EXPECT_EQ(added.at(1)["data"]["type"], fnd::Value("2"));
    EXPECT_EQ(added.at(1)["data"]["star"], fnd::Value(0)) << "a reply carries no rating";
    EXPECT_EQ(server.requests("sc/update").at(0)["data"]["star"], fnd::Value(4.0));

    const fnd::Value reports = server.state()["handlers"]["video"]["reports"];
    ASSERT_EQ(reports.count(), 2u);
    EXPECT_EQ(reports.at(0)["content"], fnd::Value("垃圾广告"));
    EXPECT_EQ(reports.at(1)["content"], fnd::Value("与视频内容无关的引战言论"));
    EXPECT_EQ(server.requests("sc/del").count(), 1u);
}

}  // namespace
