// Percent-encoding of texts (RFC 3986). The encrypted replies carry their
// JSON percent-encoded; form bodies use the encoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sec {

// Keeps the unreserved characters (letters, digits, "-", ".", "_", "~") and
// writes every other byte as "%XX" (upper-case hex), blanks as "%20".
std::string percentEncode(std::string_view text);
// Turns each "%XX" back into its byte; "+" stays "+". Nothing when a "%" is
// not followed by two hex digits or the bytes are not valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace sec
