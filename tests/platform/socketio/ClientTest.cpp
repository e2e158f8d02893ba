// The client against the sample server's two real peers: socket.io 2.5.1
// (Engine.IO 3) on the server's port and socket.io 4 (Engine.IO 4) on its
// second port. Each case runs on both.
#include "platform/socketio/Client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/SampleServer.h"

namespace {

constexpr double kWait = 20.0;

struct Received {
    std::string event;
    fnd::Array items;
};

class SocketIOClientTest : public qd::test::SampleServerTest, public ::testing::WithParamInterface<int> {
protected:
    int version() const { return GetParam(); }

    std::string peerURL() {
        if (version() == 3) return server().origin();
        return "http://127.0.0.1:" + std::to_string(chatState()["eio4Port"].integerValue());
    }

    fnd::Value chatState() { return server().control("GET", "chat"); }
    void chatControl(const fnd::Value& body) { server().control("POST", "chat", body); }

    // A client that records the events it hears, in order.
    sio::ClientPtr makeClient(fnd::Dictionary options = {}) {
        options.set("log", getenv("SIO_LOG") != nullptr);
        options.set("forcePolling", true);
        options.set("EIO", version());
        auto client = sio::Client::create(peerURL(), options);
        for (const char* event :
             {"connect", "disconnect", "error", "login:success", "login:failed", "room:enter:notify",
              "room:last:message", "room:size", "room:message", "room:lesson:end", "fail"}) {
            client->on(event, [this, event](const fnd::Array& items) { heard.push_back({event, items}); });
        }
        return client;
    }

    void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(fnd::RunLoop::main().runUntil(condition, kWait));
    }

    std::size_t count(const std::string& event) const {
        return std::count_if(heard.begin(), heard.end(), [&](const Received& r) { return r.event == event; });
    }

    const Received* first(const std::string& event) const {
        for (const auto& r : heard)
            if (r.event == event) return &r;
        return nullptr;
    }

    // The item of the last "room:message" whose content is `content`, read as JSON.
    fnd::Value messageWithContent(const std::string& content) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->event != "room:message" || it->items.empty()) continue;
            fnd::Value message = fnd::json::parse(it->items[0].stringValue());
            if (message["content"].stringValue() == content) return message;
        }
        return {};
    }

    static fnd::Array item(const fnd::Value& object) { return {fnd::Value(fnd::json::write(object).value_or("{}"))}; }

    // Connected, logged in as `userId` and inside room 42.
    void enterRoom(const sio::ClientPtr& client, const std::string& userId) {
        client->connect();
        waitFor([&] { return count("connect") == 1; });
        client->emit("login", item(fnd::Dictionary{{"userId", userId}, {"type", 1}, {"nickName", "小王"}}));
        client->emit("room:enter", item(fnd::Dictionary{{"roomId", 42}}));
        waitFor([&] { return count("room:size") == 1; });
    }

    fnd::Value clientRecord(std::size_t index) { return chatState()["clients"].array().at(index); }

    std::vector<Received> heard;
};

TEST_P(SocketIOClientTest, ConnectsLogsInAndHearsSeveralEventsInOrder) {
    auto client = makeClient();
    // Emits made before "connect" wait for it.
    client->emit("login", item(fnd::Dictionary{{"userId", "u1"}, {"type", 1}}));
    enterRoom(client, "u1");

    std::vector<std::string> order;
    for (const auto& r : heard) order.push_back(r.event);
    std::vector<std::string> expected = {"connect",           "login:success",     "login:success",
                                         "room:enter:notify", "room:last:message", "room:size"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(client->status(), sio::Client::Status::Connected);
    fnd::Value lastMessages = fnd::json::parse(first("room:last:message")->items[0].stringValue());
    EXPECT_EQ(lastMessages["data"].array().size(), 3u);
    EXPECT_EQ(lastMessages["size"].integerValue(), 12);
    EXPECT_EQ(clientRecord(0)["peer"].stringValue(), version() == 3 ? "eio3" : "eio4");
}

TEST_P(SocketIOClientTest, CarriesChineseAndEmojiBothWays) {
    chatControl(fnd::Dictionary{{"script", false}});
    auto client = makeClient();
    enterRoom(client, "u2");
    // Lengths are UTF-16 units on the wire: these texts would break a byte count.
    const std::vector<std::string> texts = {"老师好", "工程问题的三种解法😀👍", "1", "赋值法：总量设为60，甲每天5"};
    for (const auto& text : texts)
        client->emit("room:message", item(fnd::Dictionary{{"roomId", 42}, {"contentType", 1}, {"content", text}}));
    waitFor([&] { return count("room:message") == texts.size(); });
    for (const auto& text : texts) {
        fnd::Value message = messageWithContent(text);
        EXPECT_EQ(message["fromUserId"].stringValue(), "u2") << text;
        EXPECT_GT(message["createTime"].integerValue(), 0) << text;
    }
    fnd::Value record = clientRecord(0);
    ASSERT_EQ(record["messages"].array().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(record["messages"].array()[i].stringValue(), texts[i]);
}

TEST_P(SocketIOClientTest, BatchesEmitsWhileAPostIsOut) {
    auto client = makeClient();
    enterRoom(client, "u3");
    // The peer ends a session whose POSTs overlap; these all go in order, none lost.
    for (int i = 0; i < 40; ++i) client->emit("heartbeat", {fnd::Value("{}")});
    ASSERT_TRUE(serverReaches([&] { return clientRecord(0)["heartbeats"].array().size() == 40; }));
    EXPECT_EQ(count("disconnect"), 0u);
    EXPECT_EQ(client->status(), sio::Client::Status::Connected);
}

TEST_P(SocketIOClientTest, KeepsTheSessionThroughSeveralPings) {
    // Version 3: the client pings; version 4: the server does and the client answers.
    chatControl(fnd::Dictionary{{"ping", fnd::Dictionary{{"interval", 150}, {"timeout", 2000}}}});
    auto client = makeClient();
    enterRoom(client, "u4");
    ASSERT_TRUE(serverReaches([&] { return clientRecord(0)["enginePings"].integerValue() >= 4; }));
    chatControl(fnd::Dictionary{{"size", 36}});
    waitFor([&] { return count("room:size") == 2; });
    EXPECT_EQ(count("disconnect"), 0u);
}

TEST_P(SocketIOClientTest, ReportsTheWaysASessionEnds) {
    struct Case {
        const char* name;
        fnd::Value control;  // what the peer does to the session
        bool emitAfter;      // the client then sends something
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"dropped by the server", fnd::Dictionary{{"drop", "all"}}, false, "io server disconnect"},
        {"unknown session id", fnd::Dictionary{{"forget", "all"}}, true, "unknown session"},
        {"polls stalled", fnd::Dictionary{{"stall", true}}, false, "ping timeout"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server().reset();
        heard.clear();
        chatControl(fnd::Dictionary{{"ping", fnd::Dictionary{{"interval", 200}, {"timeout", 600}}}});
        auto client = makeClient();
        enterRoom(client, "u5");
        chatControl(test.control);
        if (test.emitAfter) client->emit("heartbeat", {fnd::Value("{}")});
        waitFor([&] { return count("disconnect") == 1; });
        EXPECT_EQ(first("disconnect")->items.at(0).stringValue(), test.reason);
        EXPECT_EQ(client->status(), sio::Client::Status::Disconnected);
        chatControl(fnd::Dictionary{{"stall", false}});
    }
}

TEST_P(SocketIOClientTest, LeavesWhenDisconnectedAndHearsNothingMore) {
    auto client = makeClient();
    enterRoom(client, "u6");
    client->emit("room:leave", {fnd::Value("{}")});
    client->disconnect();
    ASSERT_TRUE(serverReaches([&] { return !clientRecord(0)["disconnectedAt"].isNull(); }));
    fnd::Value record = clientRecord(0);
    // What was emitted before leaving went out first.
    EXPECT_EQ(record["leaves"].array().size(), 1u);
    EXPECT_EQ(record["reason"].stringValue(), "client namespace disconnect");
    chatControl(fnd::Dictionary{{"size", 40}});
    EXPECT_EQ(count("disconnect"), 0u);
    EXPECT_EQ(count("room:size"), 1u);
}

TEST_P(SocketIOClientTest, ClosesTheSessionAtThePeerWhenThePeerLeavesTheNamespace) {
    // A peer that drops a client sends "41" and closes its session only on
    // the client's next poll, or 30 s later: the client must close it itself.
    // Two clients of one room go, by the peer and by their own disconnect;
    // the third stays.
    const char* peer = version() == 3 ? "eio3" : "eio4";
    auto dropped = makeClient();
    enterRoom(dropped, "u7");
    heard.clear();
    auto leaving = makeClient();
    enterRoom(leaving, "u8");
    heard.clear();
    auto staying = makeClient();
    enterRoom(staying, "u9");
    ASSERT_TRUE(serverReaches([&] { return chatState()["sessions"][peer].integerValue() == 3; }));

    chatControl(fnd::Dictionary{{"drop", "u7"}});
    waitFor([&] { return dropped->status() == sio::Client::Status::Disconnected; });
    leaving->disconnect();
    ASSERT_TRUE(serverReaches([&] { return chatState()["sessions"][peer].integerValue() == 1; }, 10.0))
        << "sessions still open at the peer: " << chatState()["sessions"][peer].integerValue();
    EXPECT_EQ(staying->status(), sio::Client::Status::Connected);

    // The dropped client opens a session again when asked to.
    heard.clear();
    dropped->connect();
    waitFor([&] { return count("connect") == 1; });
    EXPECT_EQ(chatState()["sessions"][peer].integerValue(), 2);
}

TEST_P(SocketIOClientTest, ClosesTheSessionThePeerOpenedWhenGoneWhileConnecting) {
    // The peer opens the session at once but its answer is still on the way
    // when the client goes; the client must close it, not leave it to the
    // peer's ping time-out (45 s by default).
    chatControl(fnd::Dictionary{{"holdHandshakes", true}});
    const char* peer = version() == 3 ? "eio3" : "eio4";
    auto client = makeClient();
    client->connect();
    ASSERT_TRUE(serverReaches([&] {
        fnd::Value state = chatState();
        return state["sessions"][peer].integerValue() == 1 && state["heldHandshakes"].integerValue() == 1;
    }));
    client.reset();
    chatControl(fnd::Dictionary{{"holdHandshakes", false}});
    ASSERT_TRUE(serverReaches([&] { return chatState()["sessions"][peer].integerValue() == 0; }));
    EXPECT_TRUE(heard.empty());
}

TEST_P(SocketIOClientTest, RetriesANeverConnectedServerEverLater) {
    // A port nobody listens on: bound, then closed.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);

    auto client = sio::Client::create(
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)),
        fnd::Dictionary{{"EIO", version()}, {"reconnectionDelay", 0.02}, {"reconnectionDelayMax", 0.1}});
    std::vector<double> delays;
    client->on("error", [&](const fnd::Array& items) { delays.push_back(items.at(1).doubleValue()); });
    client->connect();
    waitFor([&] { return delays.size() == 5; });
    client->disconnect();
    EXPECT_EQ(delays, (std::vector<double>{0.02, 0.04, 0.08, 0.1, 0.1}));
    EXPECT_EQ(client->status(), sio::Client::Status::Disconnected);
}

INSTANTIATE_TEST_SUITE_P(BothPeers, SocketIOClientTest, ::testing::Values(3, 4),
                         [](const auto& info) { return "EIO" + std::to_string(info.param); });

}  // namespace
