// A candidate uses a course page in the application itself, headless,
// against the sample server (tests/app/scripts/video/course-page.qds):
// follow, like, favourite, share, the intro, comment paging, a recommended
// video in place, the cellular warning and the close. What the server kept
// shows each video's play log with its own id and position.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

class VideoCoursePageRunTest : public qd::test::PlatformTest {};

TEST_F(VideoCoursePageRunTest, FollowsLikesSharesPagesPlaysARecommendedVideoAndCountsBothPlays) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    std::string steps = qd::test::AppRun::logInSteps() +
                        qd::test::scriptFile("video/course-page", {{"shots", run.snapshotFolder().string()}});
    ASSERT_EQ(run.runScript(steps, 300), 0) << run.logText();

    bool secondPage = false;
    const fnd::Value lists = server.requests("sc/list");
    for (const auto& request : lists.array())
        secondPage =
            secondPage || (request["data"]["itemId"] == fnd::Value("501") && request["data"]["page"] == fnd::Value(2));
    EXPECT_TRUE(secondPage) << "the footer asked for comments 21–40";

    const fnd::Value video = server.state()["handlers"]["video"];
    const fnd::Value logs = video["playLogs"];
    ASSERT_EQ(logs.count(), 2u);
    EXPECT_EQ(logs.at(0)["videoId"], fnd::Value("501"));
    EXPECT_EQ(logs.at(1)["videoId"], fnd::Value("502"));
    for (std::size_t i = 0; i < 2; ++i) {
        const fnd::Value& log = logs.at(i);
        EXPECT_TRUE(log["duration"].isNumber()) << i;
        EXPECT_GE(log["duration"].doubleValue(), 0) << i;
        EXPECT_EQ(log["playTime"].text().size(), 19u) << log["playTime"].text();
    }
    EXPECT_LE(logs.at(0)["playTime"].text(), logs.at(1)["playTime"].text()) << "the second record starts later";
    EXPECT_EQ(video["fansCount"], fnd::Value(1204));
}

}  // namespace
