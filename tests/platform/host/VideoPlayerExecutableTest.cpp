// A candidate watches a video from home in the application itself, against
// the sample server and its media: the embedded player, full screen, a
// quality switch, the slider, a pause with the buffering box and the way
// back. QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

class VideoPlayerExecutableTest : public qd::test::PlatformTest {};

TEST_F(VideoPlayerExecutableTest, WatchesSwitchesToTheBestQualityPausesAndGoesBack) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    std::string steps = qd::test::AppRun::logInSteps() +
                        qd::test::scriptFile("video/watch-and-switch", {{"shots", run.snapshotFolder().string()}});
    ASSERT_EQ(run.runScript(steps, 400), 0) << run.logText();

    EXPECT_EQ(server.requests("sv/detail").count(), 1u);
    auto detail = server.requests("sv/detail").at(0);
    EXPECT_EQ(detail["data"]["videoId"], fnd::Value("501"));
}

}  // namespace
