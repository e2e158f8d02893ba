/*
 * Converts bytes to base64 text with the standard alphabet and "=" padding, and back. Encoding
 * takes three bytes at a time as 24 bits and writes them as four 6-bit letters. Decoding looks up
 * each character in a 256-entry reverse table built at compile time, gathers sextets four at a
 * time, and turns a trailing two or three into one or two bytes.
 */
#include "platform/security/Base64.h"

#include <array>

namespace sec {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character of the alphabet maps to its index and every other byte value, "=" among them, to
// -1, the mark the decoder skips.
constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> reverse{};
    reverse.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        reverse[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return reverse;
}

constexpr auto kReverse = makeReverse();

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Four characters for each started group of three bytes: 5 bytes give 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t left = bytes.size() - i;
        // Missing bytes stay zero and their letters become "=": the one byte 0x4D gives the group
        // 0x4D0000 and the text "TQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (left > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<fnd::Data> base64Decode(std::string_view text) {
    fnd::Data bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int sextet = kReverse[static_cast<unsigned char>(c)];
        if (sextet < 0) continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
            bytes.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover sextet holds 6 bits, less than a byte.
    if (count == 1) return std::nullopt;
    // Two sextets hold 12 bits, so one byte and 4 dropped padding bits: "TQ" gives 19 and 16, (19
    // << 6) | 16 = 1232, and 1232 >> 4 = 77 = 0x4D. Three sextets give 18 bits: two bytes, 2 bits
    // dropped.
    if (count == 2) bytes.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> 10));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return bytes;
}

}  // namespace sec
