// The system messages and the feedback form end to end: the executable,
// headless, against the sample server, driven by
// tests/app/scripts/messages/*.qds. A first run reads the messages and
// their live-lesson notices and sends a feedback with two photos; the
// editors answer it through the server's control; a second run finds the
// answer among the messages.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

class MessagesRunTest : public qd::test::PlatformTest {};

TEST_F(MessagesRunTest, NoticesCorrectionsAndAnsweredFeedback) {
    SampleServer server;
    AppRun run(home() / "run", server);
    const std::string shots = run.snapshotFolder().string();
    std::string steps = AppRun::logInSteps() + scriptFile("messages/notices-corrections-feedback", {{"shots", shots}});
    ASSERT_EQ(run.runScript(steps, 300), 0) << run.logText();

    EXPECT_EQ(server.state()["handlers"]["sysmsg"]["messages"]["8"]["isRead"], fnd::Value(1))
        << "the opened correction was reported read";
    fnd::Value sentFeedback = server.requests("suggestion");
    ASSERT_EQ(sentFeedback.count(), 1u);
    EXPECT_EQ(sentFeedback.at(0)["fields"]["content"].stringValue(), "希望增加夜间模式，晚上刷题更护眼。");
    EXPECT_EQ(sentFeedback.at(0)["files"].count(), 2u);
    EXPECT_GE(server.requests("api/liveCourse/enterRoom").count(), 1u);
    EXPECT_GE(server.requests("liveLesson/playback").count(), 1u);

    const std::string reply = "夜间模式已在开发中，下个版本就会上线，感谢建议！";
    fnd::Value answered = server.control("POST", "sysmsg", fnd::Dictionary{{"answer", "latest"}, {"reply", reply}});
    ASSERT_TRUE(answered["ok"].boolValue()) << answered.description();
    ASSERT_EQ(run.runScript(scriptFile("messages/feedback-answered", {{"shots", shots}, {"reply", reply}}), 120), 0)
        << run.logText();
    EXPECT_GE(server.requests("suggestion/picture").count(), 2u) << "the two photos were shown";
}

}  // namespace
