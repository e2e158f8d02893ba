// A candidate in live lessons that test the room, in the application itself,
// headless, against the sample server's chat peer (socket.io 2) and its
// live source:
//   - a flood of 10 000 chat messages in 2.6 s (tests/app/scripts/live/
//     chat-flood.qds): the newest is shown, and a text sent after it too.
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

}  // namespace
