// Addresses the server hands over (media, chat socket and web pages) and
// what they are resolved against: a base and a reference, one per line.
// Any text parses to parts or to nothing, never a crash. A plain address,
// which our own reader takes without libcurl, must mean what libcurl's
// parser says it means, and a plain reference must resolve to what libcurl
// resolves it to.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/CurlLibrary.h"
#include "platform/net/PlainURL.h"
#include "platform/net/URL.h"

namespace {

struct CurlURL {
    CURLU* handle = nullptr;
    CurlURL() : handle(net::curl().url()) {}
    CurlURL(const CurlURL&) = delete;
    CurlURL& operator=(const CurlURL&) = delete;
    ~CurlURL() {
        if (handle) net::curl().url_cleanup(handle);
    }
    bool set(const std::string& text) const {
        return handle &&
               net::curl().url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
    std::optional<std::string> part(CURLUPart which) const {
        char* text = nullptr;
        if (net::curl().url_get(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string result(text);
        net::curl().free(text);
        return result;
    }
};

// libcurl's reading of a plain address agrees with ours.
void plainAgreesWithCurl(const std::string& url) {
    auto plain = net::plainurl::split(url);
    if (!plain) return;
    CurlURL curl;
    if (!curl.set(url)) __builtin_trap();  // ours took what curl refuses
    if (curl.part(CURLUPART_SCHEME).value_or("") != plain->scheme) __builtin_trap();
    if (curl.part(CURLUPART_HOST).value_or("") != plain->host) __builtin_trap();
    if (curl.part(CURLUPART_PORT).value_or("") != plain->port) __builtin_trap();
    if (curl.part(CURLUPART_PATH).value_or("/") != (plain->path.empty() ? "/" : plain->path)) __builtin_trap();
    if (curl.part(CURLUPART_QUERY).value_or("") != plain->query) __builtin_trap();
    if (curl.part(CURLUPART_URL).value_or("") != net::plainurl::written(*plain)) __builtin_trap();
}

// libcurl resolves a reference our reader resolves to the same address.
void plainResolvesAsCurl(const std::string& base, const std::string& reference) {
    auto plain = net::plainurl::resolve(base, reference);
    if (!plain) return;
    // A base curl cannot read counts as none: the reference stands alone.
    CurlURL withBase;
    CurlURL alone;
    const CurlURL& curl = base.empty() || withBase.set(base) ? withBase : alone;
    if (!curl.set(reference)) __builtin_trap();
    if (curl.part(CURLUPART_URL) != plain) __builtin_trap();
    // And the application's resolution is the same, whoever answers.
    if (net::resolveURL(base, reference) != plain) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = [] {
        std::string error;
        return net::CurlLibrary::load(error);
    }();
    if (!loaded) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string_view::npos) return 0;  // no C text holds one
    const std::size_t newline = text.find('\n');
    const std::string base(text.substr(0, newline));
    const std::string reference(newline == std::string_view::npos ? "" : text.substr(newline + 1));

    for (const std::string& url : {base, reference}) {
        if (auto parts = net::parseURL(url)) {
            if (parts->host.empty() || parts->scheme.empty()) __builtin_trap();
        }
        plainAgreesWithCurl(url);
        (void)net::checkTransportPolicy(url);
        if (net::isSameOrigin(url, url) != net::parseURL(url).has_value()) __builtin_trap();
    }
    const std::string normalized = net::normalizedBaseURL(base);
    if (normalized != base && normalized != base + "/") __builtin_trap();
    (void)net::resolveURL(base, reference);
    plainResolvesAsCurl(base, reference);
    return 0;
}
