// The chat session against the sample server's lesson room (the Engine.IO 3
// peer unless a case asks for 4); its heartbeat and reconnection timers run
// on the run loop's manual clock.
#include "live/chat/QXLiveChatListViewModel.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "tests/support/SampleServer.h"

namespace {

// Records every delegate callback in arrival order, so the tests can wait on counts and compare
// payloads; the counters only grow, and sizes loses only the marker a test pops off.
class RecordingRoom : public fnd::Object, public QXLiveChatListViewModelDelegate {
public:
    void didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) override { messages.push_back(message); }
    void didRoomSizeChanged(long long size) override { sizes.push_back(size); }
    void didDisConnect() override { ++disconnects; }
    // The list and its left count are pushed together, so lastMessages[i] and leftCounts[i] come
    // from the same call.
    void didRoomLastMessageComes_leftMsgCount(const fnd::Array& list, long long left) override {
        lastMessages.push_back(list);
        leftCounts.push_back(left);
    }
    void didFailedOccured(const fnd::Dictionary& info) override { failures.push_back(info); }
    void didEnterRoomSuccess() override { ++entries; }
    void didFinishedClass() override { ++lessonEnds; }
    void didChatInterrupted() override { ++interruptions; }
    // Sums the counts rather than counting calls, so passedOver plus the number of handed-on
    // messages gives the total the peer sent.
    void didPassOverMessages(long long count) override { passedOver += count; }

    std::vector<QXLiveChatMessageComesModelPtr> messages;
    std::vector<long long> sizes;
    int disconnects = 0;
    std::vector<fnd::Array> lastMessages;
    std::vector<long long> leftCounts;
    std::vector<fnd::Dictionary> failures;
    int entries = 0;
    int lessonEnds = 0;
    int interruptions = 0;
    long long passedOver = 0;
};

// Each test uses one RecordingRoom and opens at most one session at a time through open(); the
// control endpoint both steers the sample server and reads back what it recorded for each client.
class QXLiveChatListViewModelTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        // Posted before any test opens a session, so every connection starts with script set to
        // false.
        chatControl(fnd::Dictionary{{"script", false}});
    }

    void TearDown() override {
        // The session is released before the base teardown, so its destruction runs while the
        // sample server is still up.
        session.reset();
        SampleServerTest::TearDown();
    }

    std::shared_ptr<QXLiveChatListViewModel> open(std::optional<std::string> userId = "10001",
                                                  std::optional<std::string> nickName = "小王", long long type = 1,
                                                  std::optional<std::string> iconName = "avatar_7") {
        // Room 42 is fixed here; the delegate is attached only after initWithURL returns, and the
        // tests rely on no callback arriving before the run loop is run. Any earlier session held
        // by the fixture is replaced.
        session = QXLiveChatListViewModel::initWithURL(server().origin(), userId, nickName, type, 42, iconName);
        session->delegate = room;
        return session;
    }

    void chatControl(const fnd::Value& body) { server().control("POST", "chat", body); }
    // The server is asked on every call, so the list includes clients connected since the last
    // call; client(index) counts them in connection order, with index 1 being the first
    // replacement.
    fnd::Value clients() { return server().control("GET", "chat")["clients"]; }
    fnd::Value client(std::size_t index) { return clients().array().at(index); }
    std::size_t clientCount() { return clients().array().size(); }

    void waitFor(const std::function<bool()>& condition) {
        // Runs the main run loop for at most 20 seconds; a failed assertion here ends only this
        // helper, not the calling test.
        ASSERT_TRUE(fnd::RunLoop::main().runUntil(condition, 20.0));
    }
    void waitForEntry(int entries = 1) {
        // An entry counts only once both didEnterRoomSuccess and a matching number of room sizes
        // have been recorded, so waitForEntry(2) waits for the second pair.
        waitFor([&] { return room->entries == entries && room->sizes.size() == static_cast<std::size_t>(entries); });
    }

    std::shared_ptr<RecordingRoom> room = std::make_shared<RecordingRoom>();
    std::shared_ptr<QXLiveChatListViewModel> session;
};

// For each case the server is reset and a fresh room is used. The expected login text fixes which
// keys the server received and their order, so an absent optional leaves its key out while an
// empty string is still sent.
TEST_F(QXLiveChatListViewModelTest, LogsInWithWhatItHasAndEntersTheRoom) {
    struct Case {
        const char* name;
        std::optional<std::string> userId, nickName, iconName;
        long long type;
        const char* login;  // what the server read, as JSON
    };
    const std::vector<Case> cases = {
        {"everything", "U", "N", "I", 1, R"({"userId":"U","type":1,"iconName":"I","nickName":"N"})"},
        {"nothing but the type", std::nullopt, std::nullopt, std::nullopt, 0, R"({"type":0})"},
        {"empty texts are sent", "", "", "", 2, R"({"userId":"","type":2,"iconName":"","nickName":""})"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server().reset();
        // The SetUp control is posted again after the reset, and a fresh room keeps the previous
        // case's callbacks out of this one.
        chatControl(fnd::Dictionary{{"script", false}});
        room = std::make_shared<RecordingRoom>();
        open(test.userId, test.nickName, test.type, test.iconName);
        waitForEntry();
        EXPECT_EQ(fnd::json::write(client(0)["login"]).value_or(""), test.login);
        EXPECT_EQ(client(0)["entries"].array().at(0)["roomId"].integerValue(), 42);
        EXPECT_TRUE(session->enterRoomSucsess);
        // The three newest, newest first, and the number of older ones.
        ASSERT_EQ(room->lastMessages.size(), 1u);
        ASSERT_EQ(room->lastMessages[0].size(), 3u);
        // The stamps fall from the first item to the third, which is what newest first means here.
        EXPECT_GT(room->lastMessages[0][0]["createTime"].integerValue(),
                  room->lastMessages[0][2]["createTime"].integerValue());
        // 3 shown, 12 older and a size of 35 are what the sample server's room reports at entry.
        EXPECT_EQ(room->leftCounts, (std::vector<long long>{12}));
        EXPECT_EQ(room->sizes, (std::vector<long long>{35}));
        // Releasing the session ends its connection before the next case resets the server.
        session.reset();
    }
}

TEST_F(QXLiveChatListViewModelTest, SpeaksEngineIO4WhenTheSettingSaysSo) {
    // The setting is in place before initWithURL is called, and the peer name the server recorded
    // shows which protocol the session spoke.
    fnd::Settings::shared().set("live.chatEngineIO", 4);
    // The version 4 peer listens on a port of its own.
    auto port = server().control("GET", "chat")["eio4Port"].integerValue();
    session =
        QXLiveChatListViewModel::initWithURL("http://127.0.0.1:" + std::to_string(port), "10001", "小王", 1, 42, "a");
    session->delegate = room;
    waitForEntry();
    EXPECT_EQ(client(0)["peer"].stringValue(), "eio4");
}

TEST_F(QXLiveChatListViewModelTest, SendsTextsOnlyFromInsideTheRoomAndKeepsTheRest) {
    // With entry refused, the connection and the entry attempt still happen, but
    // didEnterRoomSuccess never does.
    chatControl(fnd::Dictionary{{"refuseEntry", true}});
    open();
    ASSERT_TRUE(serverReaches([&] { return clientCount() == 1 && client(0)["entries"].array().size() == 1; }));
    // "001": outside the room; nothing goes out, the texts wait (20 at most).
    for (int i = 1; i <= 21; ++i) session->sendChatMessage("第" + std::to_string(i) + "条");
    EXPECT_FALSE(session->enterRoomSucsess);
    EXPECT_EQ(room->entries, 0);
    // The first 20 texts are kept and the 21st is dropped: client 1 later receives 第1条 through
    // 第20条.
    EXPECT_EQ(session->keptMessages().size(), 20u);

    // Let the next client in: the dropped one is replaced after 1 s, enters,
    // and the kept texts go out in order.
    chatControl(fnd::Dictionary{{"refuseEntry", false}, {"drop", "all"}});
    // Dropping all clients closes client 0, and the loss is reported once.
    waitFor([&] { return room->disconnects == 1; });
    // Moves the manual clock by the first reconnect delay, so the replacement connects and is let
    // in.
    advance(1.0);
    waitForEntry();
    ASSERT_TRUE(serverReaches([&] { return client(1)["messages"].array().size() == 20; }));
    // Client 0 never received a text, so nothing left the queue while the session was outside the
    // room.
    EXPECT_EQ(client(0)["messages"].array().size(), 0u);
    EXPECT_EQ(client(1)["messages"].array().front().stringValue(), "第1条");
    EXPECT_EQ(client(1)["messages"].array().back().stringValue(), "第20条");
    EXPECT_TRUE(session->keptMessages().empty());

    // Inside, a text goes out at once, and comes back stamped for everyone.
    session->sendChatMessage("老师好");
    // The wait is on the echo from the server, not on the send.
    waitFor([&] { return !room->messages.empty() && room->messages.back()->content == "老师好"; });
    const auto& mine = room->messages.back();
    EXPECT_EQ(mine->fromUserId, "10001");
    EXPECT_EQ(mine->fromNickName, "小王");
    // fromType is text even though type was passed to initWithURL as the number 1.
    EXPECT_EQ(mine->fromType, "1");
    EXPECT_EQ(mine->contentType, 1);
    EXPECT_GT(mine->createTime, 0);
    EXPECT_TRUE(mine->hasFromUserId());
    // The event's first item is itself JSON text; it is parsed and written again, so the check
    // also fixes the key order as sent: roomId, contentType, content.
    fnd::Value sent = fnd::json::parse(client(1)["events"].array().back()["items"].array().at(0).stringValue());
    EXPECT_EQ(fnd::json::write(sent).value_or(""), R"({"roomId":42,"contentType":1,"content":"老师好"})");
}

TEST_F(QXLiveChatListViewModelTest, BeatsEveryFiveSecondsUntilItQuits) {
    open();
    waitForEntry();
    // Each beat is due after 5 s on the manual clock; every round moves the clock 4.9 and then 0.1
    // s, and three rounds must give exactly three heartbeats.
    for (int beats = 1; beats <= 3; ++beats) {
        advance(4.9);
        advance(0.1);
        ASSERT_TRUE(serverReaches([&] { return client(0)["heartbeats"].array().size() == std::size_t(beats); }));
    }
    // A heartbeat carries one item: an empty JSON object as text.
    EXPECT_EQ(fnd::json::write(client(0)["events"].array().back()["items"]).value_or(""), R"(["{}"])");
    // quitLiveChat stops the heartbeat timer and leaves the room but keeps the connection open.
    session->quitLiveChat();
    EXPECT_EQ(session->timer, nullptr);
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u);
    ASSERT_TRUE(serverReaches([&] { return client(0)["leaves"].array().size() == 1; }));
    // Still connected: what the server sends this client still arrives.
    chatControl(fnd::Dictionary{{"send", fnd::Dictionary{{"event", "room:size"}, {"item", R"({"size":36})"}}}});
    // sizes holds 35 from entry and now 36 from the push after quitting.
    waitFor([&] { return room->sizes.size() == 2; });
    EXPECT_EQ(room->sizes.back(), 36);
}

// A leave is sent only for a room that was entered: quitting and releasing a session whose entry
// was refused closes the connection without one.
TEST_F(QXLiveChatListViewModelTest, QuitsBeforeEntryWithoutLeaving) {
    chatControl(fnd::Dictionary{{"refuseEntry", true}});
    open();
    ASSERT_TRUE(serverReaches([&] { return clientCount() == 1 && client(0)["entries"].array().size() == 1; }));
    session->quitLiveChat();
    EXPECT_EQ(session->timer, nullptr);
    session.reset();
    // The server's disconnect time is the sign that the released session closed its client.
    ASSERT_TRUE(serverReaches([&] { return !client(0)["disconnectedAt"].isNull(); }));
    EXPECT_EQ(client(0)["leaves"].array().size(), 0u);
}

// Each case pushes three items on one event: text that is not JSON, an object that is not text,
// and the real item. Only the last may reach the room, and the final tallies show the first two
// left no trace.
TEST_F(QXLiveChatListViewModelTest, ReadsWhatThePeerPushes) {
    open();
    waitForEntry();
    struct Case {
        const char* name;
        const char* event;
        fnd::Value item;
        std::function<bool(const RecordingRoom&)> heard;
    };
    const std::vector<Case> cases = {
        {"size as a number", "room:size", R"({"size":35})", [](const auto& r) { return r.sizes.back() == 35; }},
        {"size as digits", "room:size", R"({"size":"37"})", [](const auto& r) { return r.sizes.back() == 37; }},
        {"a message with numbers for texts", "room:message",
         R"({"fromUserId":2001,"fromNickName":"王小明","fromType":1,"content":"1","createTime":"1700000000123"})",
         [](const auto& r) {
             // Numbers given for text fields become text (2001 → "2001", 1 → "1"), and createTime
             // given as digits becomes the number 1700000000123.
             return !r.messages.empty() && r.messages.back()->fromUserId == "2001" &&
                    r.messages.back()->fromType == "1" && r.messages.back()->createTime == 1700000000123;
         }},
        {"fail", "fail", R"({"respCode":"009","respDesc":"禁言中"})",
         [](const auto& r) { return !r.failures.empty() && r.failures.back()["respDesc"].stringValue() == "禁言中"; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // An item that is no JSON text of an object goes first and is ignored.
        chatControl(fnd::Dictionary{{"send", fnd::Dictionary{{"event", test.event}, {"item", "这不是JSON"}}}});
        chatControl(
            fnd::Dictionary{{"send", fnd::Dictionary{{"event", test.event}, {"item", fnd::Dictionary{{"size", 99}}}}}});
        chatControl(fnd::Dictionary{{"send", fnd::Dictionary{{"event", test.event}, {"item", test.item}}}});
        waitFor([&] { return test.heard(*room); });
    }
    // 35 comes from entry, then 35 and 37 from the two size cases; 99 never appears.
    EXPECT_EQ(room->sizes, (std::vector<long long>{35, 35, 37}));
    EXPECT_EQ(room->messages.size(), 1u);
    EXPECT_EQ(room->failures.size(), 1u);
}

// A size is kept only if it is a whole number from 0 to 100000000, given either as a number or as
// digits; anything else leaves the last reported size in place.
TEST_F(QXLiveChatListViewModelTest, RefusesRoomSizesThatAreNoCount) {
    open();
    waitForEntry();
    struct Case {
        const char* item;
        long long shown;  // the size the room has after it
    };
    // -1, values beyond 64 bits, 1e300, "-7", text without digits and 100000001 are refused;
    // 100000000 given as digits and 0 are taken.
    const std::vector<Case> cases = {
        {R"({"size":-99999999999999999999})", 35},
        {R"({"size":-1})", 35},
        {R"({"size":36})", 36},
        {R"({"size":99999999999999999999})", 36},
        {R"({"size":"-7"})", 36},
        {R"({"size":"九十"})", 36},
        {R"({"size":1e300})", 36},
        {R"({"size":100000001})", 36},
        {R"({"size":"100000000"})", 100000000},
        {R"({"size":0})", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.item);
        chatControl(fnd::Dictionary{{"send", fnd::Dictionary{{"event", "room:size"}, {"item", test.item}}}});
        // A size the peer says after it shows that this one was read.
        chatControl(fnd::Dictionary{{"send", fnd::Dictionary{{"event", "room:size"}, {"item", R"({"size":77})"}}}});
        // Once 77 arrives it is popped off, so back() is the size left by the item under test.
        waitFor([&] { return room->sizes.back() == 77; });
        room->sizes.pop_back();
        EXPECT_EQ(room->sizes.back(), test.shown);
    }
    // The older messages' count at entry: none reads as 0.
    chatControl(fnd::Dictionary{
        {"send", fnd::Dictionary{{"event", "room:last:message"}, {"item", R"({"data":[],"size":-5})"}}}});
    // Here the size is the left count: -5 is no count and reads as 0. The first left count was
    // recorded at entry.
    waitFor([&] { return room->leftCounts.size() == 2; });
    EXPECT_EQ(room->leftCounts.back(), 0);
}

// room->messages holds only what was handed on; passedOver counts the rest.
TEST_F(QXLiveChatListViewModelTest, HandsOnAFloodTogetherAndOnlyTheNewestFiveHundred) {
    open();
    waitForEntry();
    // All at once: the peer sends them in one or two payloads.
    chatControl(fnd::Dictionary{{"flood", fnd::Dictionary{{"count", 3000}, {"ms", 1}, {"roomId", 42}}}});
    waitFor(
        [&] { return !room->messages.empty() && room->messages.back()->content == "刷屏第3000条：工程问题的赋值法"; });
    EXPECT_EQ(room->passedOver + static_cast<long long>(room->messages.size()), 3000) << "none lost, none twice";
    // At least some were passed over, and with at most two payloads, each handing on at most
    // kMostHandedOn, the room holds no more than twice that.
    EXPECT_GT(room->passedOver, 0);
    EXPECT_LE(room->messages.size(), 2 * QXLiveChatListViewModel::kMostHandedOn);
    // a < b + 1 on whole-millisecond stamps allows equal stamps, so this checks non-decreasing
    // order.
    for (std::size_t i = 1; i < room->messages.size(); ++i)
        ASSERT_LT(room->messages[i - 1]->createTime, room->messages[i]->createTime + 1) << "in order";
}

TEST_F(QXLiveChatListViewModelTest, TellsWhenTheChatIsOutOfReach) {
    // Handshakes cut: every attempt fails, and each is told.
    chatControl(fnd::Dictionary{{"cutHandshakes", true}});
    open();
    // Each attempt made while handshakes are cut calls didChatInterrupted; the test waits only for
    // the first.
    waitFor([&] { return room->interruptions == 1; });
    EXPECT_EQ(room->entries, 0);
    chatControl(fnd::Dictionary{{"cutHandshakes", false}});
    // The client's own retry comes after a second of real time.
    waitFor([&] { return room->entries == 1; });

    // A peer that drops whoever logs in: lost, told, and the session tries again.
    const int told = room->interruptions;
    // From now on the peer drops each client right after login, and dropping all closes the
    // current one.
    chatControl(fnd::Dictionary{{"dropAfterLogin", true}, {"drop", "all"}});
    waitFor([&] { return room->disconnects == 1; });
    // A lost connection is reported both as a disconnect and as an interruption.
    EXPECT_EQ(room->interruptions, told + 1);
    advance(1.0);
    // The 1 s reconnect logs in, is dropped again, and is reported again.
    waitFor([&] { return room->disconnects == 2 && room->interruptions == told + 2; });
    chatControl(fnd::Dictionary{{"dropAfterLogin", false}});
    // Two failures in a row doubled the delay, so the next attempt needs 2 s on the manual clock.
    advance(2.0);
    waitFor([&] { return room->entries == 2; });
}

TEST_F(QXLiveChatListViewModelTest, ReconnectsEverLaterAndOnlyTheFirstClientHandsOnTheRoomsStart) {
    open();
    waitForEntry();
    chatControl(fnd::Dictionary{{"end", true}});
    waitFor([&] { return room->lessonEnds == 1; });

    // Refused entries keep the back-off growing: 1, 2, 4, 8, 15, 15 s.
    chatControl(fnd::Dictionary{{"refuseEntry", true}});
    // Doubling 8 would give 16, but the wait stops at its 15 s cap.
    const double waits[] = {1, 2, 4, 8, 15, 15};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        SCOPED_TRACE(i);
        chatControl(fnd::Dictionary{{"drop", "all"}});
        waitFor([&] { return room->disconnects == static_cast<int>(i + 1); });
        // The room may ask too (as the live room does): that changes nothing.
        session->reConnectAndEnterChatRoom();
        advance(waits[i] - 0.01);
        EXPECT_EQ(clientCount(), i + 1) << "reconnected early";
        // The last 0.01 s brings the clock to the full wait: a new client appears at index i + 1
        // and tries entry once.
        advance(0.01);
        ASSERT_TRUE(
            serverReaches([&] { return clientCount() == i + 2 && client(i + 1)["entries"].array().size() == 1; }));
    }
    // An entry brings it back to 1 s; the fresh client's start of the room is not handed on.
    chatControl(fnd::Dictionary{{"refuseEntry", false}, {"drop", "all"}});
    // The seventh disconnect is the sixth refused client, now dropped.
    waitFor([&] { return room->disconnects == 7; });
    // The wait is still the capped 15 s, so that much clock must pass.
    advance(15.0);
    waitFor([&] { return room->entries == 2; });
    // A successful entry resets the next wait to the first delay.
    EXPECT_EQ(session->nextReconnectDelay(), QXLiveChatListViewModel::kFirstReconnectDelay);
    // The new entry's last messages are not handed on; only the first client's were.
    EXPECT_EQ(room->lastMessages.size(), 1u);
    // The size 50 comes through, but didFinishedClass is not called a second time.
    chatControl(fnd::Dictionary{{"end", true}, {"size", 50}});
    waitFor([&] { return room->sizes.back() == 50; });
    EXPECT_EQ(room->lessonEnds, 1);
    // Replaced clients were closed: one connection is left on the server.
    ASSERT_TRUE(serverReaches([&] {
        // Counts clients that have no disconnect time; exactly one must remain, the one now in the
        // room.
        int open = 0;
        fnd::Value all = clients();
        for (const auto& c : all.array()) open += c["disconnectedAt"].isNull() ? 1 : 0;
        return open == 1;
    }));
}

TEST_F(QXLiveChatListViewModelTest, ReplacesItsClientClosingTheOldOne) {
    open();
    waitForEntry();
    // Replacing the client while inside the room: the old one sends a leave and is closed at once,
    // and no new client exists until the 1 s delay runs.
    session->reConnectAndEnterChatRoom();
    // The old client leaves and is closed at once; the fresh one comes after 1 s.
    ASSERT_TRUE(serverReaches([&] { return !client(0)["disconnectedAt"].isNull(); }));
    EXPECT_EQ(client(0)["leaves"].array().size(), 1u);
    EXPECT_EQ(clientCount(), 1u);
    advance(1.0);
    waitFor([&] { return room->entries == 2; });
    // Events of the closed client never reach the room again; the fresh one's do.
    chatControl(fnd::Dictionary{{"size", 41}});
    waitFor([&] { return room->sizes.back() == 41; });
    EXPECT_EQ(std::count(room->sizes.begin(), room->sizes.end(), 41), 1);
    EXPECT_EQ(room->lastMessages.size(), 1u);
    // Replacing the client on request is not reported as a disconnect, and the fresh entry's last
    // messages are not handed on.
    EXPECT_EQ(room->disconnects, 0);
}

TEST_F(QXLiveChatListViewModelTest, GoesAwayWithItsRoom) {
    open();
    waitForEntry();
    chatControl(fnd::Dictionary{{"drop", "all"}});
    waitFor([&] { return room->disconnects == 1; });
    // The room goes while a reconnection waits: nobody knocks again.
    session.reset();
    advance(30.0);
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u);
    EXPECT_EQ(clientCount(), 1u);

    // In the room when it goes: it leaves and closes its connection.
    room = std::make_shared<RecordingRoom>();
    open();
    waitForEntry();
    // Releasing the session inside the room sends a leave and closes the namespace from the client
    // side, which is the reason the server records.
    session.reset();
    ASSERT_TRUE(serverReaches([&] { return !client(1)["disconnectedAt"].isNull(); }));
    EXPECT_EQ(client(1)["leaves"].array().size(), 1u);
    EXPECT_EQ(client(1)["reason"].stringValue(), "client namespace disconnect");
}

TEST_F(QXLiveChatListViewModelTest, ClosesItsSessionWhenTheRoomGoesWhileConnecting) {
    // The peer has opened the session, its answer is still on the way.
    chatControl(fnd::Dictionary{{"holdHandshakes", true}});
    open();
    // The server has answered nothing yet when the session is released.
    ASSERT_TRUE(serverReaches([&] { return server().control("GET", "chat")["heldHandshakes"].integerValue() == 1; }));
    session.reset();
    chatControl(fnd::Dictionary{{"holdHandshakes", false}});
    // Once the held answer goes out, no Engine.IO 3 session may remain open on the server.
    ASSERT_TRUE(serverReaches([&] { return server().control("GET", "chat")["sessions"]["eio3"].integerValue() == 0; }));
    // It closed without joining the room.
    fnd::Value records = clients();
    for (const auto& record : records.array()) EXPECT_TRUE(record["entries"].array().empty());
    EXPECT_EQ(room->entries, 0);
}

TEST_F(QXLiveChatListViewModelTest, TellsNothingToARoomThatIsGone) {
    open();
    waitForEntry();
    room.reset();
    // With the delegate gone, the size and the drop reach no one. nextReconnectDelay reading 2.0
    // shows that a 1 s reconnect was scheduled, since each scheduled attempt doubles the next
    // wait.
    chatControl(fnd::Dictionary{{"size", 40}, {"drop", "all"}});
    // The session goes on (it reconnects) without anyone to tell.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return session->nextReconnectDelay() == 2.0; }, 20.0));
}

// objectWithJSONText parses text, while objectWithKeyValues takes a decoded value. Stored entries
// use nickname, type and seconds: a JSON null fromUserId counts as absent, type 2 as a number
// becomes "2", and seconds given as digits becomes 95.
TEST(QXLiveChatMessageComesModelTest, MapsMessagesAndStoredEntries) {
    auto pushed = QXLiveChatMessageComesModel::objectWithJSONText(
        R"({"fromUserId":"10001","fromNickName":"小王","fromType":"0","content":"老师好","contentType":1,"createTime":1700000000000})");
    ASSERT_NE(pushed, nullptr);
    EXPECT_TRUE(pushed->hasFromUserId());
    EXPECT_EQ(pushed->fromType, "0");
    EXPECT_EQ(pushed->createTime, 1700000000000);

    auto stored = QXLiveChatMessageComesModel::objectWithKeyValues(fnd::json::parse(
        R"({"nickname":"陈立新","type":2,"seconds":"95","content":"听懂的同学扣1","fromUserId":null})"));
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->hasFromUserId());
    EXPECT_EQ(stored->type, "2");
    EXPECT_EQ(stored->seconds, 95);

    // JSON that is not an object, and text that is not JSON, both give nullptr.
    EXPECT_EQ(QXLiveChatMessageComesModel::objectWithJSONText("[1,2]"), nullptr);
    EXPECT_EQ(QXLiveChatMessageComesModel::objectWithJSONText("这不是JSON"), nullptr);
}

// A peer may say anything: a row keeps what it can show, never a megabyte.
TEST(QXLiveChatMessageComesModelTest, KeepsTheShownTextsToTheBound) {
    // kMostShownUnits counts UTF-16 units, and exact is the huge text cut to exactly that many
    // units.
    const std::size_t most = QXLiveChatMessageComesModel::kMostShownUnits;
    std::string huge;
    while (huge.size() < 1024 * 1024) huge += "工程问题设工作总量为60，";
    const std::string exact = fnd::text::utf16Substring(huge, 0, most);
    auto message = QXLiveChatMessageComesModel::objectWithKeyValues(
        fnd::Dictionary{{"fromUserId", "20001"}, {"fromNickName", huge}, {"content", huge}});
    ASSERT_NE(message, nullptr);
    // Both content and nickname are cut to the bound, with the ellipsis counted in it, and what
    // comes before the ellipsis is the start of the original.
    for (const std::string* shown : {&message->content, &message->fromNickName}) {
        EXPECT_EQ(fnd::text::utf16Length(*shown), most);
        EXPECT_TRUE(fnd::text::hasSuffix(*shown, "…"));
        // The ellipsis is stripped by its UTF-8 byte length before the prefix is checked.
        EXPECT_TRUE(fnd::text::hasPrefix(huge, shown->substr(0, shown->size() - std::string("…").size())));
    }
    auto stored =
        QXLiveChatMessageComesModel::objectWithKeyValues(fnd::Dictionary{{"nickname", huge}, {"content", exact}});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(fnd::text::utf16Length(stored->nickname), most);
    // A stored nickname is cut the same way, while a text exactly at the bound is kept unchanged,
    // with no ellipsis.
    EXPECT_EQ(stored->content, exact) << "a text at the bound is kept whole";
}

}  // namespace
