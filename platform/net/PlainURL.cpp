#include "platform/net/PlainURL.h"

#include <algorithm>
#include <charconv>

namespace net::plainurl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// RFC 3986's pchar without percent-encodings, which curl may rewrite.
bool isPathCharacter(char c) {
    if (isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

bool isPlainPath(std::string_view path) {
    for (char c : path)
        if (c != '/' && !isPathCharacter(c)) return false;
    // Dot segments are removed when a URL is read; a path with none stays as written.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isPlainQuery(std::string_view query) {
    return !query.empty() &&
           std::ranges::all_of(query, [](char c) { return c == '/' || c == '?' || isPathCharacter(c); });
}

// Four decimal numbers up to 255 without leading zeros: curl rewrites any
// other numeric form (127.1, 0x7f.0.0.1, 010.0.0.1) as this one.
bool isDottedQuad(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t end = std::min(host.find('.', start), host.size());
        std::string_view number = host.substr(start, end - start);
        if (number.empty() || number.size() > 3 || (number.size() > 1 && number[0] == '0')) return false;
        if (!std::ranges::all_of(number, isDigit)) return false;
        int value = 0;
        std::from_chars(number.data(), number.data() + number.size(), value);
        if (value > 255) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

// A lower-case name: it starts with a letter (so it is never read as a
// number), has no empty label and no trailing dot.
bool isPlainName(std::string_view host) {
    if (host.empty() || !isLower(host.front()) || host.back() == '.' || host.find("..") != std::string_view::npos) {
        return false;
    }
    return std::ranges::all_of(host, [](char c) { return isLower(c) || isDigit(c) || c == '-' || c == '.'; });
}

// A port written without leading zeros, in range, and not the scheme's own
// (which a reader may leave out when it writes the URL back).
bool isPlainPort(std::string_view port, std::string_view scheme) {
    if (port.empty() || port.size() > 5 || port[0] == '0' || !std::ranges::all_of(port, isDigit)) return false;
    int value = 0;
    std::from_chars(port.data(), port.data() + port.size(), value);
    if (value > 65535) return false;
    return port != (scheme == "https" ? "443" : "80");
}

std::string_view directoryOf(const Parts& base) {
    if (base.path.empty()) return "/";
    return base.path.substr(0, base.path.rfind('/') + 1);
}

}  // namespace

std::optional<Parts> split(std::string_view url) {
    Parts parts;
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    parts.scheme = url.substr(0, schemeEnd);
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(schemeEnd + 3);
    std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    rest.remove_prefix(authorityEnd);
    std::size_t colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    if (!isDottedQuad(parts.host) && !isPlainName(parts.host)) return std::nullopt;
    if (colon != std::string_view::npos) {
        parts.port = authority.substr(colon + 1);
        if (!isPlainPort(parts.port, parts.scheme)) return std::nullopt;
    }
    if (rest.find('#') != std::string_view::npos) return std::nullopt;
    std::size_t queryStart = rest.find('?');
    parts.path = rest.substr(0, queryStart);
    if (!isPlainPath(parts.path)) return std::nullopt;
    if (queryStart != std::string_view::npos) {
        parts.query = rest.substr(queryStart + 1);
        if (!isPlainQuery(parts.query)) return std::nullopt;
    }
    return parts;
}

std::string written(const Parts& parts) {
    std::string url;
    url.append(parts.scheme).append("://").append(parts.host);
    if (!parts.port.empty()) url.append(":").append(parts.port);
    url.append(parts.path.empty() ? "/" : parts.path);
    if (!parts.query.empty()) url.append("?").append(parts.query);
    return url;
}

std::optional<std::string> resolve(std::string_view base, std::string_view reference) {
    if (auto absolute = split(reference)) return written(*absolute);
    auto origin = split(base);
    if (!origin || reference.empty() || reference.starts_with("//") || reference.starts_with('?')) return std::nullopt;
    std::size_t queryStart = reference.find('?');
    std::string_view path = reference.substr(0, queryStart);
    std::string_view query = queryStart == std::string_view::npos ? "" : reference.substr(queryStart + 1);
    // A colon could make the reference a scheme of its own ("mailto:...").
    if (path.find(':') != std::string_view::npos || !isPlainPath(path)) return std::nullopt;
    if (queryStart != std::string_view::npos && !isPlainQuery(query)) return std::nullopt;
    // curl drops the empty first segment of a base path that starts with
    // "//" when it merges a relative path ("//a" + "b" is "/b" to it).
    if (!path.starts_with('/') && origin->path.starts_with("//")) return std::nullopt;
    std::string joined = path.starts_with('/') ? std::string(path) : std::string(directoryOf(*origin)).append(path);
    Parts resolved = *origin;
    resolved.path = joined;
    resolved.query = query;
    return written(resolved);
}

}  // namespace net::plainurl
