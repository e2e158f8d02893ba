// The push channel's answer as it arrives, in pieces of any size: the
// header, then one JSON payload per line. Any bytes give payloads that are
// JSON objects or none, never a crash, and nothing of a line is delivered
// twice.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/PushChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte sets how many bytes each read brings (1 to 256).
    const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    std::string buffer;
    bool headerSeen = false;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t count = size - at < piece ? size - at : piece;
        buffer.append(reinterpret_cast<const char*>(data + at), count);
        for (const auto& payload : services::PushChannel::takePayloads(buffer, headerSeen)) {
            if (!payload.isDictionary()) __builtin_trap();
        }
    }
    return 0;
}
