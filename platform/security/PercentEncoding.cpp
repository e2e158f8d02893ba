/*
 * Percent-encodes every byte outside the unreserved set and decodes %XX escapes back, rejecting
 * decoded text that is not valid UTF-8.
 */
#include "platform/security/PercentEncoding.h"

#include "platform/foundation/Text.h"
#include "platform/security/Hex.h"

namespace sec {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // These are the upper-case digits of the byte: a space, 0x20, becomes %20, and the
            // bytes of é become %C3%A9.
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 15];
        }
    }
    return encoded;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A digit missing at the end counts as not hexadecimal, so a trailing "%4" fails.
        int high = i + 1 < text.size() ? hexDigitValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high << 4 | low);
        // Skips the two digits just consumed.
        i += 2;
    }
    // Escapes can form any bytes, so the result must come back from validUtf8 unchanged.
    if (fnd::text::validUtf8(decoded) != decoded) return std::nullopt;
    return decoded;
}

}  // namespace sec
