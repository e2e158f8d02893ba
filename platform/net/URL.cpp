#include "platform/net/URL.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/foundation/Settings.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/PlainURL.h"

namespace net {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl().url_cleanup(handle); }
};
using URLHandle = std::unique_ptr<CURLU, URLHandleDeleter>;

// A handle of curl's URL parser, opening libcurl on first use; nothing when
// it cannot be opened (the URL is then taken as invalid).
URLHandle curlURL() {
    std::string error;
    if (!CurlLibrary::load(error)) return nullptr;
    return URLHandle(curl().url());
}

std::optional<std::string> part(CURLU* handle, CURLUPart which) {
    char* text = nullptr;
    if (curl().url_get(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string result(text);
    curl().free(text);
    return result;
}

std::string lowercase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// curl is strict about what it takes as a URL; spaces and non-ASCII text in a
// caller's path are escaped the way a URL builder would.
constexpr unsigned kSetFlags = CURLU_URLENCODE | CURLU_NON_SUPPORT_SCHEME;

}  // namespace

std::string normalizedBaseURL(std::string_view base) {
    std::string text(base);
    if (text.empty() || text.back() == '/') return text;
    if (auto plain = plainurl::split(text)) {
        if (plain->path.empty() || plain->path == "/" || !plain->query.empty()) return text;
        return text + "/";
    }
    URLHandle handle = curlURL();
    if (!handle || curl().url_set(handle.get(), CURLUPART_URL, text.c_str(), kSetFlags) != CURLUE_OK) return text;
    auto path = part(handle.get(), CURLUPART_PATH).value_or("/");
    auto query = part(handle.get(), CURLUPART_QUERY);
    if (path == "/" || query) return text;
    return text + "/";
}

std::optional<std::string> resolveURL(std::string_view base, std::string_view reference) {
    if (auto plain = plainurl::resolve(base, reference)) return plain;
    URLHandle handle = curlURL();
    if (!handle) return std::nullopt;
    std::string baseText(base);
    std::string referenceText(reference);
    if (!baseText.empty() && curl().url_set(handle.get(), CURLUPART_URL, baseText.c_str(), kSetFlags) != CURLUE_OK) {
        // A base curl cannot read counts as none: an absolute reference is
        // taken as it is, as the plain reader takes it; a relative one fails.
        handle = curlURL();
        if (!handle) return std::nullopt;
    }
    // With a base in the handle, curl resolves the reference against it; an
    // absolute reference replaces it.
    if (curl().url_set(handle.get(), CURLUPART_URL, referenceText.c_str(), kSetFlags) != CURLUE_OK) {
        return std::nullopt;
    }
    return part(handle.get(), CURLUPART_URL);
}

std::optional<URLParts> parseURL(std::string_view url) {
    // curl reads "http:///path" as the host "path"; an empty authority is no URL.
    if (auto scheme = url.find("://"); scheme != std::string_view::npos && url.substr(scheme + 3).starts_with('/')) {
        return std::nullopt;
    }
    if (auto plain = plainurl::split(url)) {
        URLParts parts;
        parts.scheme = plain->scheme;
        parts.host = plain->host;
        parts.port = plain->port;
        parts.path = plain->path.empty() ? "/" : plain->path;
        parts.hasQuery = !plain->query.empty();
        return parts;
    }
    URLHandle handle = curlURL();
    std::string text(url);
    if (!handle || curl().url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = part(handle.get(), CURLUPART_SCHEME);
    auto host = part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    URLParts parts;
    parts.scheme = lowercase(*scheme);
    parts.host = lowercase(*host);
    parts.port = part(handle.get(), CURLUPART_PORT).value_or("");
    parts.path = part(handle.get(), CURLUPART_PATH).value_or("/");
    parts.hasUser = part(handle.get(), CURLUPART_USER).has_value();
    parts.hasQuery = part(handle.get(), CURLUPART_QUERY).has_value();
    parts.hasFragment = part(handle.get(), CURLUPART_FRAGMENT).has_value();
    return parts;
}

bool isPlainHttpHost(std::string_view host) {
    fnd::Value hosts = fnd::Settings::shared().value("net.plainHttpHosts");
    if (hosts.isNil()) hosts = fnd::Value::array({"127.0.0.1", "localhost"});
    std::string wanted = lowercase(std::string(host));
    return std::ranges::any_of(hosts.array(),
                               [&](const fnd::Value& allowed) { return lowercase(allowed.stringValue()) == wanted; });
}

namespace {

std::string portOrDefault(const URLParts& parts) {
    if (!parts.port.empty()) return parts.port;
    if (parts.scheme == "https") return "443";
    if (parts.scheme == "http") return "80";
    return {};
}

}  // namespace

bool isSameOrigin(std::string_view first, std::string_view second) {
    auto a = parseURL(first);
    auto b = parseURL(second);
    return a && b && a->scheme == b->scheme && a->host == b->host && portOrDefault(*a) == portOrDefault(*b);
}

ErrorPtr checkTransportPolicy(std::string_view url) {
    fnd::Dictionary info{{"failingURL", std::string(url)}};
    auto parts = parseURL(url);
    if (!parts) return Error::url(urlerror::BadURL, info);
    if (parts->scheme == "https") return nullptr;
    if (parts->scheme != "http") return Error::url(urlerror::UnsupportedURL, info);
    if (isPlainHttpHost(parts->host)) return nullptr;
    return Error::url(urlerror::SecureConnectionRequired, info);
}

}  // namespace net
