// Errors the HTTP client makes itself, without a transfer: a body that could
// not be encrypted (nothing is sent), and replies that cannot be read (an
// encrypted "data" that does not decrypt, a reply that is no JSON object or
// carries no numeric "respCode"). They reach the caller's failure block like
// transport errors; the codes are negative and apart from the server's codes.
// So does the end of a reply dropped because the login session it was asked
// under has ended (SessionEnded): it says nothing, as it belongs to nobody.
#pragma once

#include <string>

#include "platform/net/Error.h"

inline constexpr const char* kJWHTTPSessionManagerErrorDomain = "JWHTTPSessionManagerErrorDomain";

namespace jwerror {
inline constexpr long EncryptionFailed = -3001;
inline constexpr long DecryptionFailed = -3002;
inline constexpr long BadReply = -3003;
inline constexpr long SessionEnded = -3004;

// The error of a code above with its text for the user; `reason` is a detail for the log.
net::ErrorPtr make(long code, const std::string& reason = {});
// Whether the error is the end of a reply dropped for an ended session.
bool isSessionEnded(const net::ErrorPtr& error);
}  // namespace jwerror
