/*
 * Converts between bytes and lower-case hexadecimal text, and reads hexadecimal back into UTF-8
 * text; percent decoding shares the digit reader.
 */
#include "platform/security/Hex.h"

#include "platform/foundation/Text.h"

namespace sec {

int hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Each byte gives its high nibble and then its low one, so 0xA7 gives 'a' and then '7'.
std::string hexString(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string hexStringFromString(std::string_view text) {
    return hexString({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<std::string> stringFromHexString(std::string_view hex) {
    std::string bytes;
    // Stopping at i + 1 < size drops an odd last digit; a zero byte ends the text, and pairs after
    // it are not checked.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        int high = hexDigitValue(hex[i]);
        int low = hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        char byte = static_cast<char>(high << 4 | low);
        if (byte == '\0') break;
        bytes += byte;
    }
    // The bytes must come back unchanged from validUtf8, so any invalid sequence fails the whole
    // decode.
    if (fnd::text::validUtf8(bytes) != bytes) return std::nullopt;
    return bytes;
}

}  // namespace sec
