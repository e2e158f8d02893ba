/*
 * Tests the socket.io framing helpers against fixed wire texts: payload decoding and encoding for
 * both framings, rejection of broken payloads, packet decoding, reading the handshake and writing
 * event messages. Version 3 payloads prefix each packet with its length and a colon, while version
 * 4 separates packets with the 0x1e byte. Each test is table-driven, and SCOPED_TRACE names the
 * failing row.
 */
#include "platform/socketio/Framing.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

struct PayloadCase {
    const char* name;
    int version;
    std::string payload;
    std::vector<std::string> packets;
    // Turned off where decoding drops something, such as an empty packet, since re-encoding the
    // packets cannot then rebuild the input.
    bool encodesBack = true;  // our own encoding gives the same payload
};

// The peer counts lengths in UTF-16 units: a CJK character is one, an emoji two.
const std::vector<PayloadCase> kPayloads = {
    {"handshake and join",
     3,
     "97:0{\"sid\":\"SH5TszT3WaYO_oTbAAAA\",\"upgrades\":[\"websocket\"],\"pingInterval\":25000,\"pingTimeout\":20000}"
     "2:40",
     {"0{\"sid\":\"SH5TszT3WaYO_oTbAAAA\",\"upgrades\":[\"websocket\"],\"pingInterval\":25000,\"pingTimeout\":20000}",
      "40"}},
    {"CJK counts one unit each", 3, "9:42[\"老师好\"]", {"42[\"老师好\"]"}},
    {"emoji counts two units", 3, "8:42[\"😀\"]1:6", {"42[\"😀\"]", "6"}},
    {"several packets with a noop", 3, "1:21:31:6", {"2", "3", "6"}},
    {"an empty packet is skipped", 3, "0:1:3", {"3"}, false},
    {"version 4 separators",
     4,
     "40{\"sid\":\"x\"}\x1e"
     "42[\"老师😀\"]\x1e"
     "2",
     {"40{\"sid\":\"x\"}", "42[\"老师😀\"]", "2"}},
    {"version 4 single", 4, "6", {"6"}},
};

TEST(SocketIOFramingTest, DecodesAndEncodesPayloads) {
    for (const auto& test : kPayloads) {
        SCOPED_TRACE(test.name);
        // The version argument selects length-prefixed or separator framing.
        auto packets = sio::decodePayload(test.payload, test.version);
        ASSERT_TRUE(packets.has_value());
        EXPECT_EQ(*packets, test.packets);
        if (test.encodesBack) {
            EXPECT_EQ(sio::encodePayload(test.packets, test.version), test.payload);
        }
    }
}

// Lengths are checked against the decoded text. 42["a"] is 7 units, so 9 runs past the end, and
// 42["😀"] is 8 units, so 5 ends inside the emoji. Both are refused rather than cut short.
TEST(SocketIOFramingTest, RefusesBrokenFraming) {
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"length past the end", "9:42[\"a\"]"},
        {"length splits an emoji", "5:42[\"😀\"]"},
        {"no number", "x:40"},
        {"no colon", "40"},
        {"not UTF-8", "2:4\xff"},
    };
    for (const auto& [name, payload] : broken) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sio::decodePayload(payload, 3).has_value());
    }
    // Version 4 framing also refuses invalid UTF-8, here in the packet after the separator.
    EXPECT_FALSE(sio::decodePayload("40\x1e\xff", 4).has_value());
}

TEST(SocketIOFramingTest, ReadsSocketIOPackets) {
    struct Case {
        const char* message;
        int type;
        const char* nsp;
        const char* dataJson;  // nullptr: no data
    };
    // A namespace ending in a comma, an ack id before the data (12 in "212") and an attachment
    // count ending in '-' are all stripped, leaving the type, nsp and JSON data. A packet without
    // a namespace reads as "/".
    const Case cases[] = {
        {"0", 0, "/", nullptr},
        {"0{\"sid\":\"abc\"}", 0, "/", "{\"sid\":\"abc\"}"},
        {"1", 1, "/", nullptr},
        {"2[\"room:size\",\"{\\\"size\\\":35}\"]", 2, "/", "[\"room:size\",\"{\\\"size\\\":35}\"]"},
        {"212[\"ack me\"]", 2, "/", "[\"ack me\"]"},
        {"2/admin,[\"x\"]", 2, "/admin", "[\"x\"]"},
        {"4\"Invalid namespace\"", 4, "/", "\"Invalid namespace\""},
        {"51-[\"bin\",{\"_placeholder\":true,\"num\":0}]", 5, "/", "[\"bin\",{\"_placeholder\":true,\"num\":0}]"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        auto packet = sio::decodePacket(test.message);
        ASSERT_TRUE(packet.has_value());
        EXPECT_EQ(packet->type, test.type);
        EXPECT_EQ(packet->nsp, test.nsp);
        if (test.dataJson) EXPECT_EQ(fnd::json::write(packet->data).value_or(""), test.dataJson);
        else EXPECT_TRUE(packet->data.isNil());
    }
    // Empty text, an unknown type digit and unparsable data each yield no packet.
    EXPECT_FALSE(sio::decodePacket("").has_value());
    EXPECT_FALSE(sio::decodePacket("9").has_value());
    EXPECT_FALSE(sio::decodePacket("2[not json").has_value());
}

TEST(SocketIOFramingTest, ReadsTheHandshakeWithPingTimesTheEngineCanArm) {
    struct Case {
        const char* pings;  // the open packet's ping entries
        double interval, timeout;
    };
    // Milliseconds become seconds, so 25000 gives 25 and 86400000 gives 86400. Values that are
    // absent, zero, negative or beyond a day read as 0 rather than being clamped.
    const Case cases[] = {
        {R"("pingInterval":25000,"pingTimeout":5000)", 25, 5},
        {R"("pingInterval":86400000,"pingTimeout":60000)", 86400, 60},
        {"", 0, 0},
        {R"("pingInterval":0,"pingTimeout":-20000)", 0, 0},
        // Longer than a day: no timer or time-out could hold them.
        {R"("pingInterval":86400001,"pingTimeout":99999999999999999)", 0, 0},
        {R"("pingInterval":1e300,"pingTimeout":1.5e19)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pings);
        const std::string open =
            std::string(R"(0{"sid":"bVr5cJk2","upgrades":[])") + (*c.pings ? "," : "") + c.pings + "}";
        // Packets after the open packet are kept in following; here that is the namespace packet
        // 40.
        auto handshake = sio::readHandshake(open + "\x1e" + "40", 4);
        ASSERT_TRUE(handshake.has_value());
        EXPECT_EQ(handshake->sid, "bVr5cJk2");
        EXPECT_EQ(handshake->pingInterval, c.interval);
        EXPECT_EQ(handshake->pingTimeout, c.timeout);
        EXPECT_EQ(handshake->following, std::vector<std::string>{"40"});
    }
    // A missing, null or empty sid, a payload that does not start with an open packet, and broken
    // version 3 framing all refuse the handshake.
    EXPECT_FALSE(sio::readHandshake(R"(0{"upgrades":[]})", 4)) << "no session, nor one named \"(null)\"";
    EXPECT_FALSE(sio::readHandshake(R"(0{"sid":null})", 4));
    EXPECT_FALSE(sio::readHandshake(R"(0{"sid":""})", 4));
    EXPECT_FALSE(sio::readHandshake(R"(40)", 4)) << "no open packet first";
    EXPECT_FALSE(sio::readHandshake(R"(9:0{"sid":"a"})", 3)) << "broken framing";
}

TEST(SocketIOFramingTest, WritesEventsWithTheirItemsAsGiven) {
    // The chat's items are JSON texts: they travel as strings inside the list.
    auto message = sio::eventMessage("login", {fnd::Value("{\"userId\":\"7\",\"type\":1}")});
    // Each string item is escaped as a JSON string element after the event name rather than
    // spliced in as JSON.
    EXPECT_EQ(message.value_or(""), "42[\"login\",\"{\\\"userId\\\":\\\"7\\\",\\\"type\\\":1}\"]");
    EXPECT_EQ(sio::eventMessage("heartbeat", {}).value_or(""), "42[\"heartbeat\"]");
    // A nil item cannot be written, so the whole message is refused.
    EXPECT_FALSE(sio::eventMessage("bad", {fnd::Value()}).has_value());
}

}  // namespace
