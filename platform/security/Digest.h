// Message digests for local identifiers (never for passwords at rest).
#pragma once

#include <string>
#include <string_view>

namespace sec {

// The SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
// The HMAC-SHA-256 of the bytes under the key, as 64 lower-case hexadecimal
// digits: a name for the bytes that cannot be reversed by trying values
// without the key.
std::string hmacSha256Hex(std::string_view key, std::string_view bytes);

}  // namespace sec
