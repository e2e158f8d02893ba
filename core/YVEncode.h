// Base64 texts of the older screens: one shared encoder; `resultEncodeStr`
// encodes twice with the first character of the first result moved to its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class YVEncode {
public:
    static YVEncode& encode();

    // Standard alphabet, "=" padding, no line breaks; "" for "".
    std::string encode(std::string_view text) const;
    // The text unchanged (it is cut into pieces of at most 20,480 characters
    // and joined again).
    std::string splitLines(std::string_view text) const;
    std::string resultEncodeStr(std::string_view text) const;
    // A copy of the first `count` bytes.
    fnd::Data newbyte(std::size_t count, const std::uint8_t* bytes) const;
};
