// A candidate in live lessons that test the room, in the application itself,
// headless, against the sample server's chat peer (socket.io 2) and its
// live source:
//   - a flood of 10 000 chat messages in 2.6 s (tests/app/scripts/live/
//     chat-flood.qds): the newest is shown, and a text sent after it too;
//   - a chat peer that cuts every handshake, then lets them through, and a
//     lesson whose address is a file that is no video
//     (lesson-that-does-not-work.qds): the room says so, and stops saying it
//     once the chat works.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr long kLesson = 30103;

class LiveChatRunTest : public qd::test::PlatformTest {};

void chat(qd::test::SampleServer& server, const fnd::Value& control) { server.control("POST", "chat", control); }

// Whether the run's log says the snapshot was written (the script got there).
bool reached(qd::test::AppRun& run, const std::string& snapshot) {
    return run.logText().find(snapshot) != std::string::npos;
}

TEST_F(LiveChatRunTest, AFloodOfMessagesLeavesTheRoomCurrent) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    chat(server, fnd::Dictionary{{"script", false}});
    const std::string steps = qd::test::AppRun::logInSteps() +
                              qd::test::scriptFile("live/chat-flood", {{"shots", run.snapshotFolder().string()}});
    ASSERT_GT(run.start(steps), 0);
    ASSERT_TRUE(qd::test::eventually([&] { return reached(run, "room-before-flood.png") || !run.running(); }, 240))
        << run.logText();
    chat(server, fnd::Dictionary{{"flood", fnd::Dictionary{{"count", 10000}, {"ms", 2600}, {"roomId", kLesson}}}});
    ASSERT_EQ(run.waitForExit(240), 0) << run.logText();

    const fnd::Value flood = server.control("GET", "chat")["flood"];
    EXPECT_EQ(flood["sent"].integerValue(), 10000);
    // The text sent after the flood reached the peer, from the one client the room kept.
    const fnd::Value clients = server.control("GET", "chat")["clients"];
    ASSERT_EQ(clients.count(), 1u) << "the room kept its connection through the flood";
    EXPECT_EQ(clients.at(0)["messages"], fnd::Value(fnd::Array{fnd::Value("洪水过后还能发言")}));
}

TEST_F(LiveChatRunTest, ALessonThatDoesNotWorkSaysSo) {
    qd::test::SampleServer server;
    qd::test::AppRun run(home(), server);
    chat(server, fnd::Dictionary{{"cutHandshakes", true}});
    // The first entry is the lesson's own; the second points at a file that is no video.
    qd::test::SampleReply own;
    own.handled = true;
    const std::string broken = "live/broken/lesson.ts";
    qd::test::SampleReply brokenRoom = qd::test::SampleReply::withBody(fnd::Dictionary{
        {"data", fnd::Dictionary{{"allow", 1},
                                 {"type", 1},
                                 {"lesson", fnd::Dictionary{{"id", std::to_string(kLesson)},
                                                            {"lessonTitle", "第3讲 工程问题的三种解法"}}},
                                 {"livePlayerUrl", server.url(broken)},
                                 {"liveSocketUrl", server.origin() + "/"}}}});
    server.setNextReplies("api/liveCourse/enterRoom", {own, brokenRoom});
    qd::test::SampleReply garbage;
    garbage.raw = std::string(4096, 'G');
    garbage.contentType = "video/mp2t";
    server.setNextReplies(broken, std::vector<qd::test::SampleReply>(8, garbage));

    const std::string steps =
        qd::test::AppRun::logInSteps() +
        qd::test::scriptFile("live/lesson-that-does-not-work", {{"shots", run.snapshotFolder().string()}});
    ASSERT_GT(run.start(steps), 0);
    ASSERT_TRUE(qd::test::eventually([&] { return reached(run, "room-chat-interrupted.png") || !run.running(); }, 240))
        << run.logText();
    chat(server, fnd::Dictionary{{"cutHandshakes", false}});
    ASSERT_EQ(run.waitForExit(240), 0) << run.logText();
    EXPECT_GE(server.requests(broken).count(), 1u) << "the room tried the file";
}

}  // namespace
