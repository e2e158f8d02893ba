// The base URLs from the settings and the client version.
#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "core/QXSysytemParameters.h"
#include "platform/foundation/Settings.h"
#include "tests/support/TestEnvironment.h"

namespace {

class QXSystemConfigTest : public qd::test::PlatformTest {};

TEST_F(QXSystemConfigTest, BaseUrlsComeFromSchemeHostAndPathSettings) {
    struct Row {
        const char* scheme;
        const char* host;
        const char* apiPath;
        const char* api;
        const char* home;
    } rows[] = {
        {nullptr, "www.example.cn", nullptr, "https://www.example.cn/qxapp_server/", "https://www.example.cn/"},
        {"http", "127.0.0.1:8080", nullptr, "http://127.0.0.1:8080/qxapp_server/", "http://127.0.0.1:8080/"},
        {"", "h.cn/", "/api/v2", "https://h.cn/api/v2/", "https://h.cn/"},
    };
    auto config = QXSystemConfig::sharedQXSystemConfig();
    for (const auto& row : rows) {
        auto& settings = fnd::Settings::shared();
        settings.reload();
        if (row.scheme) settings.set("server.scheme", row.scheme);
        settings.set("server.host", row.host);
        if (row.apiPath) settings.set("server.apiPath", row.apiPath);
        EXPECT_EQ(config->APIUrl(), row.api);
        EXPECT_EQ(config->HomeUrl(), row.home);
    }
    EXPECT_EQ(QXSystemConfig::sharedQXSystemConfig(), config);
}

TEST_F(QXSystemConfigTest, ClientVersionIsTheBundlesShortVersion) {
    EXPECT_EQ(QXSysytemParameters::curClientVersion(), "2.8");
}

}  // namespace
