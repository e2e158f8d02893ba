// What the chat server (or anyone in between) answers a poll: an Engine.IO
// payload of either framing, the open packet of a handshake, and the
// Socket.IO packets inside its messages. Any bytes give packets or a refusal,
// never a crash; what decodes is written back to the same packets, and a
// handshake names its session with ping times the engine's timers can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/socketio/Framing.h"

namespace {

bool holdable(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= sio::kLongestPingTime; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the framing: even for version 3, odd for 4.
    const int version = data[0] % 2 == 0 ? 3 : 4;
    const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);

    if (auto packets = sio::decodePayload(payload, version)) {
        for (const auto& packet : *packets) {
            if (packet.empty()) __builtin_trap();  // empty packets are dropped
            if (packet[0] != '4') continue;
            if (auto message = sio::decodePacket(std::string_view(packet).substr(1))) {
                if (message->type < 0 || message->type > 6 || message->nsp.empty() || message->nsp[0] != '/')
                    __builtin_trap();
            }
        }
        // Written back, the packets read the same.
        auto again = sio::decodePayload(sio::encodePayload(*packets, version), version);
        if (!again || *again != *packets) __builtin_trap();
    }

    if (auto handshake = sio::readHandshake(payload, version)) {
        if (handshake->sid.empty()) __builtin_trap();
        if (!holdable(handshake->pingInterval) || !holdable(handshake->pingTimeout)) __builtin_trap();
    }
    return 0;
}
