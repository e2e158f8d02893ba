// Plain URLs read without curl: http or https, a lower-case host name or a
// dotted IPv4 address, a port other than the scheme's own, and a path and
// query of characters that need no escaping, with no "." or ".." segment,
// no user and no fragment. Such a URL means exactly what it says, so reading
// it, and resolving a plain relative path against it, gives what curl's
// parser gives; everything else is curl's (platform/net/URL.cpp), which is
// then opened on the calling thread. The launch's addresses are all plain,
// so the first frame never waits for libcurl.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net::plainurl {

struct Parts {
    std::string_view scheme;
    std::string_view host;
    std::string_view port;   // empty when none is written
    std::string_view path;   // empty when none is written
    std::string_view query;  // without its "?"; empty when none is written
};

// The parts of a plain absolute URL; nothing when it is not plain.
[[nodiscard]] std::optional<Parts> split(std::string_view url);

// The URL as curl writes it back: the path "/" when none is written.
[[nodiscard]] std::string written(const Parts& parts);

// `reference` resolved against `base` (RFC 3986) when both are plain: an
// absolute reference, or a relative path (with a query) without a scheme, an
// authority or dot segments, against a base whose path does not start with
// "//" (which curl merges differently). An empty base takes an absolute reference alone.
// Nothing when curl has to answer.
[[nodiscard]] std::optional<std::string> resolve(std::string_view base, std::string_view reference);

}  // namespace net::plainurl
