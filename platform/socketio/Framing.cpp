#include "platform/socketio/Framing.h"

#include <charconv>

#include "platform/foundation/Json.h"

namespace sio {

namespace {

constexpr char kRecordSeparator = '\x1e';

// Bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that
// cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool continuationBytes(std::string_view text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    return true;
}

// The byte count of the first `units` UTF-16 units of the text; nothing when
// the text is shorter, is no UTF-8, or the count ends inside a surrogate pair.
std::optional<std::size_t> bytesForUnits(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    while (units > 0) {
        if (at >= text.size()) return std::nullopt;
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || !continuationBytes(text, at, length)) return std::nullopt;
        std::size_t width = length == 4 ? 2 : 1;
        if (width > units) return std::nullopt;
        units -= width;
        at += length;
    }
    return at;
}

std::optional<std::vector<std::string>> decodeLengthPrefixed(std::string_view payload) {
    std::vector<std::string> packets;
    while (!payload.empty()) {
        auto colon = payload.find(':');
        if (colon == std::string_view::npos || colon == 0) return std::nullopt;
        std::size_t units = 0;
        auto [end, error] = std::from_chars(payload.data(), payload.data() + colon, units);
        if (error != std::errc() || end != payload.data() + colon) return std::nullopt;
        payload.remove_prefix(colon + 1);
        auto bytes = bytesForUnits(payload, units);
        if (!bytes) return std::nullopt;
        if (*bytes > 0) packets.emplace_back(payload.substr(0, *bytes));
        payload.remove_prefix(*bytes);
    }
    return packets;
}

// Milliseconds of the open packet as seconds; 0 when not given, not
// positive or longer than the engine takes.
double pingSeconds(const fnd::Value& milliseconds) {
    if (milliseconds.integerValue() <= 0) return 0;
    const double seconds = milliseconds.doubleValue() / 1000.0;
    return seconds <= kLongestPingTime ? seconds : 0;
}

}  // namespace

std::optional<std::size_t> utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || !continuationBytes(text, at, length)) return std::nullopt;
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

std::optional<std::vector<std::string>> decodePayload(std::string_view payload, int version) {
    if (version == 3) return decodeLengthPrefixed(payload);
    if (!utf16Units(payload)) return std::nullopt;
    std::vector<std::string> packets;
    while (!payload.empty()) {
        auto separator = payload.find(kRecordSeparator);
        std::string_view packet = payload.substr(0, separator);
        if (!packet.empty()) packets.emplace_back(packet);
        if (separator == std::string_view::npos) break;
        payload.remove_prefix(separator + 1);
    }
    return packets;
}

std::string encodePayload(const std::vector<std::string>& packets, int version) {
    std::string payload;
    for (const auto& packet : packets) {
        if (version == 3) {
            // Texts come from our own JSON writer, so they are UTF-8.
            payload += std::to_string(utf16Units(packet).value_or(packet.size()));
            payload += ':';
        } else if (!payload.empty()) {
            payload += kRecordSeparator;
        }
        payload += packet;
    }
    return payload;
}

std::optional<Packet> decodePacket(std::string_view message) {
    if (message.empty() || message[0] < '0' || message[0] > '6') return std::nullopt;
    Packet packet;
    packet.type = message[0] - '0';
    message.remove_prefix(1);
    if (packet.type == 5 || packet.type == 6) {
        // Binary packets name their attachment count first; this client reads
        // none of them, but skips the header to keep the rest readable.
        auto dash = message.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        message.remove_prefix(dash + 1);
    }
    if (!message.empty() && message[0] == '/') {
        auto comma = message.find(',');
        packet.nsp = std::string(message.substr(0, comma));
        message.remove_prefix(comma == std::string_view::npos ? message.size() : comma + 1);
    }
    // An acknowledgement id: never asked for, so skipped.
    while (!message.empty() && message[0] >= '0' && message[0] <= '9') message.remove_prefix(1);
    if (!message.empty()) {
        packet.data = fnd::json::parse(message);
        if (packet.data.isNil()) return std::nullopt;
    }
    return packet;
}

std::optional<Handshake> readHandshake(std::string_view body, int version) {
    auto packets = decodePayload(body, version);
    if (!packets || packets->empty() || (*packets)[0].empty() || (*packets)[0][0] != '0') return std::nullopt;
    fnd::Value open = fnd::json::parse(std::string_view((*packets)[0]).substr(1));
    Handshake handshake;
    // The session id is a text; anything else names no session.
    if (open["sid"].isText()) handshake.sid = open["sid"].text();
    if (handshake.sid.empty()) return std::nullopt;
    handshake.pingInterval = pingSeconds(open["pingInterval"]);
    handshake.pingTimeout = pingSeconds(open["pingTimeout"]);
    handshake.following.assign(packets->begin() + 1, packets->end());
    return handshake;
}

std::optional<std::string> eventMessage(const std::string& event, const fnd::Array& items) {
    fnd::Array list;
    list.reserve(items.size() + 1);
    list.emplace_back(event);
    list.insert(list.end(), items.begin(), items.end());
    auto json = fnd::json::write(fnd::Value(std::move(list)));
    if (!json) return std::nullopt;
    return "42" + *json;
}

}  // namespace sio
