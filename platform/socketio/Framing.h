// The wire texts of Engine.IO polling and of Socket.IO packets, without any
// transport: what the client and its tests share.
//
// Engine.IO payloads (a poll's body or a POST's):
//   version 3, text framing (b64=1): "<len>:<packet><len>:<packet>…", where
//     <len> counts the packet in UTF-16 code units, as the peer's strings do
//     (a CJK character counts 1, an emoji 2);
//   version 4: packets joined by the record separator "\x1e".
// Engine.IO packet types: 0 open, 1 close, 2 ping, 3 pong, 4 message, 5
// upgrade, 6 noop. Socket.IO packets ride in "4": 0 connect, 1 disconnect,
// 2 event, 3 ack, 4 error, 5 binary event, 6 binary ack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace sio {

// Length of UTF-8 text in UTF-16 code units; nothing when it is no UTF-8.
[[nodiscard]] std::optional<std::size_t> utf16Units(std::string_view text);

// The packets of a payload; nothing when the framing is broken (a length
// that is no number or runs past the end, text that is no UTF-8).
[[nodiscard]] std::optional<std::vector<std::string>> decodePayload(std::string_view payload, int version);
[[nodiscard]] std::string encodePayload(const std::vector<std::string>& packets, int version);

// One Socket.IO packet, as read from the data of an Engine.IO message.
struct Packet {
    int type = -1;
    std::string nsp = "/";
    fnd::Value data;  // the JSON after the header; nil when there is none
};
[[nodiscard]] std::optional<Packet> decodePacket(std::string_view message);

// The peer's answer to the opening poll: its open packet ("0" and JSON with
// the session id and the ping times in milliseconds) and the packets that
// came with it. Nothing when the payload is broken, does not start with an
// open packet or names no session. A ping time over kLongestPingTime counts
// as not given: the engine arms timers and transfer time-outs of it, which
// must stay countable in nanoseconds and milliseconds.
inline constexpr double kLongestPingTime = 24 * 60 * 60;  // seconds
struct Handshake {
    std::string sid;
    double pingInterval = 0;  // seconds; 0 when not given
    double pingTimeout = 0;
    std::vector<std::string> following;
};
[[nodiscard]] std::optional<Handshake> readHandshake(std::string_view body, int version);

// The Engine.IO message of an event of the default namespace: 42["name",…].
// Nothing when an item cannot be written as JSON.
[[nodiscard]] std::optional<std::string> eventMessage(const std::string& event, const fnd::Array& items);

}  // namespace sio
