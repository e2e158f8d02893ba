// Base64 with the standard alphabet and "=" padding, as the encrypted wire
// bodies carry it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace sec {

// One line, no line breaks, padded with "=".
[[nodiscard]] std::string base64Encode(std::span<const std::uint8_t> bytes);
// Skips every character outside the alphabet (line breaks, blanks, "="), so
// wrapped or padded text decodes alike. Nothing when the characters left
// cannot form whole bytes (one character past a group of four).
[[nodiscard]] std::optional<fnd::Data> base64Decode(std::string_view text);

}  // namespace sec
