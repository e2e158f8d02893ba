// A candidate watches a live lesson and a recording in the application
// itself, headless, against the sample server's live source and recording
// (tests/app/scripts/live/room-picture-and-recording.qds). The test stalls
// the live source once the script has seen the picture, and resumes it once
// the room has replaced its failed player with a fresh one (a second
// connection to the source).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr long kLesson = 30103;

class LiveRoomRunTest : public qd::test::PlatformTest {};

fnd::Value source(qd::test::SampleServer& server) {
    const fnd::Value sources = server.control("GET", "live")["sources"];
    for (const auto& entry : sources.array())
        if (entry["lessonId"].stringValue() == std::to_string(kLesson)) return entry;
    return {};
}

void live(qd::test::SampleServer& server, const char* action) {
    server.control("POST", "live", fnd::Dictionary{{"lessonId", kLesson}, {"action", action}});
}

TEST_F(LiveRoomRunTest, ALiveLessonStallsAndComesBackAndARecordingSeeks) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    const std::string steps =
        qd::test::AppRun::logInSteps() +
        qd::test::scriptFile("live/room-picture-and-recording", {{"shots", run.snapshotFolder().string()}});
    ASSERT_GT(run.start(steps), 0);
    ASSERT_TRUE(qd::test::eventually(
        [&] { return run.logText().find("room-live-before-stall.png") != std::string::npos || !run.running(); }, 300))
        << run.logText();
    ASSERT_TRUE(run.running()) << run.logText();
    const long connectionsBefore = source(server)["connections"].integerValue();
    live(server, "stall");
    // 15 s without data fail the player; the room makes a fresh one, which connects again.
    ASSERT_TRUE(qd::test::eventually(
        [&] { return source(server)["connections"].integerValue() > connectionsBefore || !run.running(); }, 120))
        << run.logText();
    live(server, "resume");
    ASSERT_EQ(run.waitForExit(400), 0) << run.logText();

    const fnd::Value complaints = server.requests("api/liveCourse/addComplaints");
    ASSERT_EQ(complaints.count(), 1u);
    EXPECT_EQ(complaints.at(0)["data"]["content"], fnd::Value("画面黑屏"));
    EXPECT_EQ(complaints.at(0)["data"]["lessonId"], fnd::Value(kLesson));
}

}  // namespace
