/*
 * Tests the host's command-line handling. ApiBase::parse splits an http or https URL into scheme,
 * host and API path, or gives nullopt. apply() writes those parts into the shared fnd::Settings.
 * AppOptions::parse turns an argument list into options or fills an error message, and usage()
 * gives the help text. Most tests are tables: each case is fed through the parser and compared
 * with what it should give. The two settings tests use the PlatformTest fixture and read
 * fnd::Settings::shared() after apply().
 */
#include "platform/host/AppOptions.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/Settings.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

using host::ApiBase;
using host::AppOptions;

// The cases show the rules. The scheme is lower-cased ("HTTPS" gives "https"). A path gains a
// trailing slash ("api/qxapp_server" gives "api/qxapp_server/"), and no path gives "". A bracketed
// IPv6 host keeps its brackets and port. Refused are: other schemes, a missing scheme, user info,
// a query, a fragment, a space, a backslash, an empty host, a non-numeric port, port 99999, an
// unclosed bracket and the empty string.
TEST(AppOptionsTest, ApiBaseUrlsAreTakenApart) {
    struct Case {
        const char* url;
        std::optional<ApiBase> expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/qxapp_server/", ApiBase{"http", "127.0.0.1:8080", "qxapp_server/"}},
        {"http://127.0.0.1:8080/api/qxapp_server", ApiBase{"http", "127.0.0.1:8080", "api/qxapp_server/"}},
        {"HTTPS://example.test/", ApiBase{"https", "example.test", ""}},
        {"http://localhost:9", ApiBase{"http", "localhost:9", ""}},
        {"ftp://example.test/", std::nullopt},
        {"127.0.0.1:8080/qxapp_server/", std::nullopt},
        {"http:///qxapp_server/", std::nullopt},
        {"http://user@example.test/", std::nullopt},
        {"http://[::1]:8080/qxapp_server/", ApiBase{"http", "[::1]:8080", "qxapp_server/"}},
        {"http://example.test/a?b=c", std::nullopt},
        {"http://example.test/a#b", std::nullopt},
        {"http://example.test/a b/", std::nullopt},
        {"http://example.test\\a/", std::nullopt},
        {"http://:80/", std::nullopt},
        {"http://a:notaport/", std::nullopt},
        {"http://a:99999/", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"", std::nullopt},
    };
    // The URL is streamed after the comparison so that a failing case names its input.
    for (const auto& c : cases) EXPECT_EQ(ApiBase::parse(c.url), c.expected) << c.url;
}

class ApiBaseSettingsTest : public PlatformTest {};

TEST_F(ApiBaseSettingsTest, ApplyingSetsTheServerSettings) {
    auto& settings = fnd::Settings::shared();
    // Reads the path already configured, with the same fallback, so the later check compares
    // against whatever the environment set rather than a fixed value.
    std::string configuredPath = settings.string("server.apiPath", "qxapp_server/");
    ApiBase::parse("http://127.0.0.1:4000/")->apply();
    EXPECT_EQ(settings.string("server.scheme"), "http");
    EXPECT_EQ(settings.string("server.host"), "127.0.0.1:4000");
    EXPECT_EQ(settings.string("server.apiPath", "qxapp_server/"), configuredPath) << "a URL without a path keeps it";
    // A URL with a path replaces the stored API path with that path as given.
    ApiBase::parse("http://127.0.0.1:4000/p/qxapp_server/")->apply();
    EXPECT_EQ(settings.string("server.apiPath"), "p/qxapp_server/");
}

TEST_F(ApiBaseSettingsTest, OnlyAPlainServerOnThisMachineGivesThePushLineAndTheSearch) {
    auto& settings = fnd::Settings::shared();
    std::string configuredSearch = settings.string("search.host");
    ApiBase::parse("https://api.example.cn/qxapp_server/")->apply();
    EXPECT_EQ(settings.string("push.channel"), "");
    EXPECT_EQ(settings.string("search.host"), configuredSearch);
    ApiBase::parse("http://127.0.0.1:4000/p/qxapp_server/")->apply();
    EXPECT_EQ(settings.string("push.channel"), "http://127.0.0.1:4000/_control/push/stream");
    EXPECT_EQ(settings.string("search.host"), "127.0.0.1:4000");
}

TEST(AppOptionsTest, CommandLinesAreRead) {
    struct Case {
        std::vector<std::string> arguments;
        std::function<void(const AppOptions&)> check;
    };
    // Each case pairs an argument list with a check on the parsed options. Both "--name value" and
    // "--name=value" forms are shown. An empty list leaves every optional unset and help false.
    const Case cases[] = {
        {{}, [](const AppOptions& o) { EXPECT_FALSE(o.home || o.apiBase || o.script || o.headless || o.help); }},
        {{"--home", "/tmp/h"}, [](const AppOptions& o) { EXPECT_EQ(o.home, std::filesystem::path("/tmp/h")); }},
        {{"--home=/tmp/h"}, [](const AppOptions& o) { EXPECT_EQ(o.home, std::filesystem::path("/tmp/h")); }},
        {{"--api-base=http://127.0.0.1:1/qxapp_server/"},
         [](const AppOptions& o) { EXPECT_EQ(o.apiBase->host, "127.0.0.1:1"); }},
        {{"--headless", "--script", "s.txt", "--snapshot=o.png"},
         [](const AppOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
             EXPECT_EQ(o.snapshot, std::filesystem::path("o.png"));
         }},
        {{"--zoom", "1.5"}, [](const AppOptions& o) { EXPECT_DOUBLE_EQ(o.zoom, 1.5); }},
        {{"--launch-options", R"({"a":1})"},
         [](const AppOptions& o) { EXPECT_EQ(o.launchOptions["a"].integerValue(), 1); }},
        {{"--launch-options={}"}, [](const AppOptions& o) { EXPECT_TRUE(o.launchOptions.isDictionary()); }},
        {{"--help"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const AppOptions& o) { EXPECT_TRUE(o.version); }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = AppOptions::parse(c.arguments, error);
        // ASSERT stops this test at the first refused case and prints the parser's message, since
        // checking the options would need a value.
        ASSERT_TRUE(options) << error;
        c.check(*options);
    }
}

TEST(AppOptionsTest, BadCommandLinesAreRefusedWithAMessage) {
    struct Bad {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Refused are: a missing or empty value, and a URL without a usable host, which the message
    // echoes back. Also refused are: zoom 0 or with trailing text ("2x") against the range above 0
    // up to 8, JSON that is not an object, a value given to a flag, and a leftover positional
    // argument. Prefixes such as --head, --hom and --launch match no option.
    const Bad bad[] = {
        {{"--home"}, "--home needs a value"},
        {{"--home="}, "--home needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--api-base", "nowhere"}, "--api-base needs an http or https URL with a host: nowhere"},
        {{"--api-base=http://:80/"}, "--api-base needs an http or https URL with a host: http://:80/"},
        {{"--zoom", "0"}, "--zoom needs a number above 0 and up to 8"},
        {{"--zoom", "2x"}, "--zoom needs a number above 0 and up to 8"},
        {{"--launch-options", "{bad"}, "--launch-options needs a JSON object: {bad"},
        {{"--launch-options", "[1]"}, "--launch-options needs a JSON object: [1]"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast"}, "unknown option --fast"},
        {{"--head"}, "unknown option --head"},
        {{"--hom", "/tmp/h"}, "unknown option --hom"},
        {{"--launch={}"}, "unknown option --launch"},
        {{"-x"}, "unknown option -x"},
        {{"--headless", "extra"}, "unexpected argument extra"},
    };
    for (const auto& b : bad) {
        std::string error;
        // Both a refusal and the exact message are required, and the expected message is printed
        // to name the failing case.
        EXPECT_FALSE(AppOptions::parse(b.arguments, error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
}

TEST(AppOptionsTest, HelpDescribesEveryOptionTheEnvironmentAndTheExitCodes) {
    std::string help = AppOptions::usage();
    // Only presence is checked, so each option, environment variable, the exit-code section and
    // the scripting document must appear somewhere in usage(); wording and order are free.
    for (const char* part : {"--home", "--api-base", "--headless", "--script", "--snapshot", "--zoom",
                             "--launch-options", "--help", "--version", "QD_SETTINGS", "QD_LOG_LEVEL", "QD_LOG_FILE",
                             "XDG_CACHE_HOME", "Exit codes", "docs/SCRIPTING.md"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace qd::test
