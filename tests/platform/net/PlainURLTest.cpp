// The plain-URL reader must agree with curl's parser wherever it answers,
// and answer for the addresses a start uses, so that the first frame never
// waits for libcurl. curl is linked here to be the judge.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/net/PlainURL.h"
#include "platform/net/URL.h"

namespace qd::test {
namespace {

// Lets unique_ptr free curl's URL handles on every way out of a test, including an ASSERT's early
// return.
struct CurlURLDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlURL = std::unique_ptr<CURLU, CurlURLDeleter>;

// URLENCODE makes curl percent-encode what it would otherwise reject. NON_SUPPORT_SCHEME lets it
// accept schemes it does not handle, such as qxapp.
constexpr unsigned kFlags = CURLU_URLENCODE | CURLU_NON_SUPPORT_SCHEME;

// Gives nullopt when curl has no such part or refuses the call, and frees curl's copy after taking
// it. Callers use value_or("") to compare an absent port or query with the plain reader's empty
// view.
std::optional<std::string> curlPart(CURLU* handle, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

// A base curl cannot read counts as none: an absolute reference stands alone.
std::optional<std::string> curlResolve(const std::string& base, const std::string& reference) {
    // When the base is empty or curl refuses it, a fresh handle is used. The reference then has to
    // stand alone: "" + "user/login" gives nullopt, while an absolute URL still resolves.
    CurlURL handle(curl_url());
    if (!base.empty() && curl_url_set(handle.get(), CURLUPART_URL, base.c_str(), kFlags) != CURLUE_OK) {
        handle.reset(curl_url());
    }
    // Setting a URL on a handle that already holds one makes curl resolve the reference against
    // it. An unreadable result yields nullopt.
    if (curl_url_set(handle.get(), CURLUPART_URL, reference.c_str(), kFlags) != CURLUE_OK) return {};
    return curlPart(handle.get(), CURLUPART_URL);
}

// URLs, and whether the plain reader is expected to take them itself.
struct URLCase {
    const char* url;
    bool plain;
};
// The rows marked false are forms the plain reader must decline and leave to curl: capitals in
// scheme or host, explicit or odd ports, numeric host shorthand, dot segments, escapes, spaces,
// non-ASCII, fragments, userinfo, brackets, empty host labels, an empty query, other schemes and
// an empty host.
const URLCase kURLs[] = {
    {"http://127.0.0.1:9/qxapp_server/", true},
    {"http://127.0.0.1:8080/qxapp_server/up5/user/bind", true},
    {"https://h.example/qxapp_server", true},
    {"https://h.example", true},
    {"https://h.example?x=1", true},
    {"https://api.quorexdurel.example/qxapp_server/version/update?platform=2&v=1.0", true},
    {"http://localhost:3000/a;b=c/d:e@f/~g!$'()*+,", true},
    {"https://h.example:8443/x//y/", true},
    {"https://h.example/a/b?q=/c?d", true},
    {"https://H.example/", false},
    {"HTTPS://h.example/", false},
    {"https://h.example:443/", false},
    {"http://h.example:80/", false},
    {"http://h.example:0080/", false},
    {"http://h.example:99999/", false},
    {"http://127.1/", false},
    {"http://0x7f.0.0.1/", false},
    {"http://010.0.0.1/", false},
    {"http://256.0.0.1/", false},
    {"https://h.example/a/../b", false},
    {"https://h.example/a/./b", false},
    {"https://h.example/a/..", false},
    {"https://h.example/%7Ea", false},
    {"https://h.example/a b", false},
    {"https://h.example/考", false},
    {"https://h.example/#top", false},
    {"https://user@h.example/", false},
    {"https://[::1]:8080/", false},
    {"https://h.example./", false},
    {"https://h..example/", false},
    {"https://h.example/?", false},
    {"ftp://h.example/", false},
    {"http:///path", false},
    {"qxapp://video?id=1", false},
};

// For every URL the plain reader takes, its written form and each part must equal curl's. It must
// take exactly the rows marked true.
TEST(PlainURL, ReadsWhatCurlReadsAndNothingItWouldRewrite) {
    for (const auto& c : kURLs) {
        SCOPED_TRACE(c.url);
        auto plain = net::plainurl::split(c.url);
        EXPECT_EQ(plain.has_value(), c.plain);
        if (!plain) continue;
        CurlURL handle(curl_url());
        ASSERT_EQ(curl_url_set(handle.get(), CURLUPART_URL, c.url, kFlags), CURLUE_OK);
        EXPECT_EQ(net::plainurl::written(*plain), curlPart(handle.get(), CURLUPART_URL));
        EXPECT_EQ(std::string(plain->scheme), curlPart(handle.get(), CURLUPART_SCHEME));
        EXPECT_EQ(std::string(plain->host), curlPart(handle.get(), CURLUPART_HOST));
        // An absent port is nullopt from curl and "" from the reader; value_or bridges the two.
        EXPECT_EQ(std::string(plain->port), curlPart(handle.get(), CURLUPART_PORT).value_or(""));
        EXPECT_EQ(plain->path.empty() ? "/" : std::string(plain->path), curlPart(handle.get(), CURLUPART_PATH));
        EXPECT_EQ(std::string(plain->query), curlPart(handle.get(), CURLUPART_QUERY).value_or(""));
    }
}

// The rows marked false are references the plain resolver must decline: dot segments, query-only
// or empty references, scheme-relative and other-scheme references, spaces, non-ASCII, fragments,
// escapes, capitals in the host, bases with an empty first segment, and a relative reference with
// no usable base.
TEST(PlainURL, ResolvesAsCurlDoesOrLeavesItToCurl) {
    struct Case {
        const char* base;
        const char* reference;
        bool plain;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9/qxapp_server/", "platform/status", true},
        {"http://127.0.0.1:9/qxapp_server/", "version/update?platform=2", true},
        {"https://h.example/qxapp_server/", "/root", true},
        {"https://h.example/qxapp_server/index?x=1", "user/login", true},
        {"https://h.example/qxapp_server", "user/login", true},
        {"https://h.example", "user/login", true},
        {"https://h.example/a/", "https://other.example/ad/info?x=1", true},
        {"", "https://other.example/ad", true},
        {"https://h.example/a/", "b;c=d/e@f", true},
        {"https://h.example/a/", "../up", false},
        {"https://h.example/a/", "./here", false},
        {"https://h.example/a/", "?q=1", false},
        {"https://h.example/a/", "", false},
        {"https://h.example/a/", "//other.example/x", false},
        {"https://h.example/a/", "mailto:a@b", false},
        {"https://h.example/a/", "a b/考", false},
        {"https://h.example/a/", "a#frag", false},
        {"https://h.example/a/", "a%20b", false},
        {"https://H.example/a/", "b", false},
        // An empty first segment: curl's merge differs from the RFC's ("/b").
        {"https://h.example//a", "b", false},
        {"https://h.example//", "b?x=1", false},
        {"https://h.example//a/", "b", false},
        {"https://h.example//a", "/b", true},
        {"https://h.example/a//", "b", true},
        {"", "user/login", false},
        // A base that is no URL: the reader that answers does not decide.
        {"qxapp_server", "https://other.example/ad", true},
        {"qxapp_server", "HTTPS://other.example/ad", false},
        {"qxapp_server", "user/login", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.reference);
        auto plain = net::plainurl::resolve(c.base, c.reference);
        EXPECT_EQ(plain.has_value(), c.plain);
        // Whoever answers, the application's resolution is curl's.
        EXPECT_EQ(net::resolveURL(c.base, c.reference), curlResolve(c.base, c.reference));
        // When the plain resolver answers, its string must equal curl's result exactly, not just
        // its presence.
        if (plain) {
            EXPECT_EQ(plain, curlResolve(c.base, c.reference));
        }
    }
}

// parseURL must accept exactly the URLs curl reads with a nonempty host, and agree with curl on
// port, path, and whether a query or user is present.
TEST(PlainURL, TheApplicationsReadingIsCurlsForEveryURL) {
    for (const auto& c : kURLs) {
        SCOPED_TRACE(c.url);
        auto parts = net::parseURL(c.url);
        CurlURL handle(curl_url());
        bool curlRead = curl_url_set(handle.get(), CURLUPART_URL, c.url, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
                        !std::string(c.url).starts_with("http:///");
        // Acceptance requires a host as well, so a URL curl reads without one must be refused by
        // parseURL.
        ASSERT_EQ(parts.has_value(), curlRead && !curlPart(handle.get(), CURLUPART_HOST).value_or("").empty());
        if (!parts) continue;
        EXPECT_EQ(parts->port, curlPart(handle.get(), CURLUPART_PORT).value_or(""));
        EXPECT_EQ(parts->path, curlPart(handle.get(), CURLUPART_PATH));
        // Only whether a query or user is present is compared, not their text.
        EXPECT_EQ(parts->hasQuery, curlPart(handle.get(), CURLUPART_QUERY).has_value());
        EXPECT_EQ(parts->hasUser, curlPart(handle.get(), CURLUPART_USER).has_value());
    }
}

}  // namespace
}  // namespace qd::test
