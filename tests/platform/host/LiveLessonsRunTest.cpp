// A candidate takes the live lessons' road in the application itself,
// headless, against the sample server (tests/app/scripts/live/
// lessons-and-room.qds): the catalogue and its second page, a course's
// lessons, the live room's chat, the lesson's end, a refused room, a sales
// page and the own courses. The test ends the lesson through the server's
// control once the candidate's text has reached the room.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

class LiveLessonsRunTest : public qd::test::PlatformTest {};

// Whether some chat client has sent the text.
bool someoneSaid(qd::test::SampleServer& server, const std::string& text) {
    const fnd::Value clients = server.control("GET", "chat")["clients"];
    for (const auto& client : clients.array()) {
        const fnd::Value messages = client["messages"];
        for (const auto& message : messages.array())
            if (message.stringValue() == text) return true;
    }
    return false;
}

TEST_F(LiveLessonsRunTest, CoursesLessonsTheRoomsChatAndItsEnd) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    const std::string steps = qd::test::AppRun::logInSteps() +
                              qd::test::scriptFile("live/lessons-and-room", {{"shots", run.snapshotFolder().string()}});
    ASSERT_GT(run.start(steps), 0);
    ASSERT_TRUE(qd::test::eventually([&] { return someoneSaid(server, "老师好") || !run.running(); }, 240))
        << run.logText();
    server.control("POST", "chat", fnd::Dictionary{{"end", true}});
    ASSERT_EQ(run.waitForExit(240), 0) << run.logText();

    const fnd::Value pages = server.requests("api/liveCourse/list");
    ASSERT_GE(pages.count(), 2u);
    bool secondPage = false;
    for (const auto& request : pages.array()) secondPage = secondPage || request["data"]["page"] == fnd::Value(2);
    EXPECT_TRUE(secondPage);
    const fnd::Value credentials = server.requests("credentials/generate");
    ASSERT_EQ(credentials.count(), 1u);
    EXPECT_EQ(credentials.at(0)["data"]["account"], fnd::Value("13800138000"));
    // The browser asked for the sales page with the one-time credential in its address.
    const fnd::Value salesPages = server.requests("/liveCourse/info");
    ASSERT_EQ(salesPages.count(), 1u);
    EXPECT_NE(salesPages.at(0)["url"].stringValue().find("_credentials_to_log="), std::string::npos)
        << salesPages.at(0)["url"].stringValue();
    EXPECT_EQ(server.requests("api/liveCourse/enterRoom").count(), 2u) << "the room, then the refused one";
}

}  // namespace
