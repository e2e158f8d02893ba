// Lower-case hexadecimal forms of bytes and texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sec {

// Two lower-case digits per byte.
std::string hexString(std::span<const std::uint8_t> bytes);
// The hexadecimal of the text's UTF-8 bytes.
std::string hexStringFromString(std::string_view text);
// Reads the digits two by two (either case) into bytes, ignoring an odd last
// digit, and takes the bytes up to the first zero byte as UTF-8 text. Nothing
// when a pair is not hexadecimal or the bytes are not valid UTF-8.
std::optional<std::string> stringFromHexString(std::string_view hex);

// The value of one hexadecimal digit, or -1.
int hexDigitValue(char digit);

}  // namespace sec
