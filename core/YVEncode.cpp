/*
 * Wraps the platform Base64 encoder behind one shared instance, with a doubled, rotated variant
 * and a byte-copy helper.
 */
#include "core/YVEncode.h"

#include <algorithm>
#include <span>

#include "platform/security/Base64.h"

YVEncode& YVEncode::encode() {
    static YVEncode shared;
    return shared;
}

std::string YVEncode::encode(std::string_view text) const {
    return sec::base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string YVEncode::splitLines(std::string_view text) const {
    // Pieces are cut and joined without a separator, so the text comes back whole.
    return std::string(text);
}

std::string YVEncode::resultEncodeStr(std::string_view text) const {
    std::string once = encode(text);
    // The guard keeps `begin() + 1` off an empty result. For example, "a" gives "YQ==", which is
    // rotated to "Q==Y" before the second encoding.
    if (!once.empty()) std::rotate(once.begin(), once.begin() + 1, once.end());
    return encode(once);
}

fnd::Data YVEncode::newbyte(std::size_t count, const std::uint8_t* bytes) const {
    // A null pointer yields empty data whatever the count.
    if (!bytes) return {};
    return fnd::Data(bytes, bytes + count);
}
