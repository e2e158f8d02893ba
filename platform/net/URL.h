// URL texts: resolution of a relative reference against a base (RFC 3986)
// and the rule which URLs the transport may load.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Error.h"

namespace net {

// A base URL with a path is made to end in "/", so that relative paths go
// below it: "https://h/qxapp_server" -> "https://h/qxapp_server/".
[[nodiscard]] std::string normalizedBaseURL(std::string_view base);

// Resolves `reference` against `base` (RFC 3986). An absolute reference is
// taken as it is; an empty base, or one that is no URL, takes the reference
// alone. Nothing when the result is no valid URL.
[[nodiscard]] std::optional<std::string> resolveURL(std::string_view base, std::string_view reference);

// The URL's scheme and host in lower case, and the rest as written; nothing
// for an invalid URL (no host or an empty authority, a port that is no
// number, an open IPv6 bracket).
struct URLParts {
    std::string scheme;
    std::string host;  // an IPv6 address in brackets
    std::string port;  // empty when none is written
    std::string path;  // "/" when none is written
    bool hasUser = false;
    bool hasQuery = false;
    bool hasFragment = false;
};
[[nodiscard]] std::optional<URLParts> parseURL(std::string_view url);

// Whether plain http may go to the host (a host name or address without its
// port): it is among the hosts of "net.plainHttpHosts" (default 127.0.0.1
// and localhost), compared without case.
[[nodiscard]] bool isPlainHttpHost(std::string_view host);

// Whether the two URLs name one origin: the same scheme, host and port (a
// port left out is the scheme's own). False when either is no valid URL.
[[nodiscard]] bool isSameOrigin(std::string_view first, std::string_view second);

// Whether the transport may load the URL: https always; plain http only for
// the hosts of the setting "net.plainHttpHosts" (default 127.0.0.1 and
// localhost). Nothing when allowed, else the error to report (-1000 bad URL,
// -1002 unsupported scheme, -1022 plain http to a host not listed).
[[nodiscard]] ErrorPtr checkTransportPolicy(std::string_view url);

}  // namespace net
