// The push stand-in's line to a local push source: payload lines after the
// answer's header, loopback-only addresses, and a real line to a loopback
// server whose pushes reach the application's receiver on the UI thread.
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/PushChannel.h"
#include "platform/services/PushService.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::PushChannel;
using services::PushService;

class PushChannelTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fnd::setLogSink([](std::string_view) {});
        PushService::shared().reset();
    }
    void TearDown() override {
        PushService::shared().reset();
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(PushChannelTest, PayloadsAreTheCompleteJsonLinesAfterTheHeader) {
    // The header has no blank line yet, so nothing is taken.
    std::string buffer = "HTTP/1.0 200 OK\r\nContent-Type: application/x-ndjson\r\n";
    bool headerSeen = false;
    EXPECT_TRUE(PushChannel::takePayloads(buffer, headerSeen).empty());
    // After the blank line come a JSON object, a line that is not JSON, a JSON array, an empty
    // line and an unfinished line. Only the object is a payload; \r\n and \n both end lines.
    buffer += "\r\n{\"custom\":\"{}\"}\r\nnot json\n[1]\n\n{\"aps\":{\"alert\":\"a";
    auto payloads = PushChannel::takePayloads(buffer, headerSeen);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0]["custom"], fnd::Value("{}"));
    // Taken lines are removed from the buffer, and the unfinished tail is left for the next call.
    EXPECT_EQ(buffer, "{\"aps\":{\"alert\":\"a");
    buffer += "\"}}\n";
    // headerSeen, now true, carries over between calls, so the tail is read as payload and not as
    // header.
    payloads = PushChannel::takePayloads(buffer, headerSeen);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0]["aps"]["alert"], fnd::Value("a"));
}

TEST_F(PushChannelTest, OnlyPlainHttpOnThisMachineIsOpened) {
    // Refused: a non-loopback address, https, a host name, another scheme, and a port above 65535.
    for (const char* address : {"http://10.1.2.3:8080/_control/push/stream", "https://127.0.0.1:8080/x",
                                "http://example.cn/x", "ftp://127.0.0.1/x", "http://127.0.0.1:99999/x"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(PushChannel::open(address, [](const fnd::Value&) {}));
    }
}

TEST_F(PushChannelTest, AMisshapenAddressOfALiveServerIsNotOpened) {
    // The server listens, so only the address's shape can be what refuses.
    qd::test::LoopbackHttpServer server;
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // A space in the path, text after the port, a second port, a port padded with zeros, an empty
    // port, an empty host, and an uppercase scheme.
    const std::vector<std::string> misshapen = {
        origin + "/a path",         origin + "x/stream",
        origin + ":80/stream",      "http://127.0.0.1:0" + std::to_string(server.port()) + "0/stream",
        "http://127.0.0.1:/stream", "http:///stream",
        "HTTP://127.0.0.1/stream"};
    for (const auto& address : misshapen) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(PushChannel::open(address, [](const fnd::Value&) {}));
    }
    // None of the refused addresses sent a request.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(PushChannel::open(origin, [](const fnd::Value&) {})) << "no path is the root";
}

TEST_F(PushChannelTest, ALineToALoopbackServerDeliversItsPushesToTheApplication) {
    qd::test::LoopbackHttpServer server;
    qd::test::LoopbackHttpServer::Reply stream;
    stream.contentType = "application/x-ndjson";
    // Two newline-ended JSON lines, each with a custom field holding JSON as a string.
    stream.body = "{\"custom\":\"{\\\"id\\\":7}\"}\n{\"custom\":\"{\\\"id\\\":8}\"}\n";
    server.setReply("/_control/push/stream", stream);
    std::vector<fnd::Value> received;
    auto& push = PushService::shared();
    push.setReceiver([&received](const fnd::Value& payload) { received.push_back(payload); });
    auto channel = PushChannel::open(server.urlFor("_control/push/stream"),
                                     [&push](const fnd::Value& payload) { push.deliver(payload); });
    ASSERT_TRUE(channel);
    // Runs the main loop, with a limit of 10, until both pushes have reached the receiver.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return received.size() == 2; }, 10));
    EXPECT_EQ(received[1]["custom"], fnd::Value("{\"id\":8}"));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/_control/push/stream");
    // The server ended the answer: the line closed.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return !channel->isOpen(); }, 10));
}

TEST_F(PushChannelTest, APushBeforeTheApplicationRegisteredIsDropped) {
    auto& push = PushService::shared();
    // With no receiver, deliver returns false and drops the payload; it is not kept, since
    // delivered ends at 1.
    EXPECT_FALSE(push.deliver(fnd::Value(fnd::Dictionary{{"custom", "{}"}})));
    int delivered = 0;
    push.setReceiver([&delivered](const fnd::Value&) { ++delivered; });
    EXPECT_TRUE(push.deliver(fnd::Value(fnd::Dictionary{{"custom", "{}"}})));
    EXPECT_EQ(delivered, 1);
}

}  // namespace
