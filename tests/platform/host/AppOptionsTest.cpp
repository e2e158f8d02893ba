#include "platform/host/AppOptions.h"

#include <gtest/gtest.h>

#include "platform/foundation/Settings.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

using host::ApiBase;
using host::AppOptions;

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
        {"http://example.test/a?b=c", std::nullopt},
        {"http://example.test/a b/", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ApiBase::parse(c.url), c.expected) << c.url;
}

class ApiBaseSettingsTest : public PlatformTest {};

TEST_F(ApiBaseSettingsTest, ApplyingSetsTheServerSettings) {
    auto& settings = fnd::Settings::shared();
    std::string configuredPath = settings.string("server.apiPath", "qxapp_server/");
    ApiBase::parse("http://127.0.0.1:4000/")->apply();
    EXPECT_EQ(settings.string("server.scheme"), "http");
    EXPECT_EQ(settings.string("server.host"), "127.0.0.1:4000");
    EXPECT_EQ(settings.string("server.apiPath", "qxapp_server/"), configuredPath) << "a URL without a path keeps it";
    ApiBase::parse("http://127.0.0.1:4000/p/qxapp_server/")->apply();
    EXPECT_EQ(settings.string("server.apiPath"), "p/qxapp_server/");
}

TEST(AppOptionsTest, CommandLinesAreReadOrRefused) {
    std::string error;
    auto options = AppOptions::parse({"--home", "/tmp/h", "--api-base", "http://127.0.0.1:1/qxapp_server/", "--headless",
                                      "--script", "s.txt", "--snapshot", "o.png", "--zoom", "1.5", "--launch-options", "{}"},
                                     error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->home, std::filesystem::path("/tmp/h"));
    EXPECT_EQ(options->apiBase->host, "127.0.0.1:1");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, std::filesystem::path("s.txt"));
    EXPECT_EQ(options->snapshot, std::filesystem::path("o.png"));
    EXPECT_DOUBLE_EQ(options->zoom, 1.5);

    struct Bad {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Bad bad[] = {
        {{"--home"}, "--home needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--api-base", "nowhere"}, "--api-base needs an http or https URL with a host: nowhere"},
        {{"--zoom", "0"}, "--zoom needs a number above 0 and up to 8"},
        {{"--zoom", "2x"}, "--zoom needs a number above 0 and up to 8"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(AppOptions::parse(b.arguments, error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
    EXPECT_TRUE(AppOptions::parse({"--help"}, error)->help);
}

}  // namespace
}  // namespace qd::test
