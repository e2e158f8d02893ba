// The system's URL opener stand-in: every address recorded; with the desktop
// hand-off, web addresses go to xdg-open as one argument, others only to
// the log; without it nothing leaves.
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/services/URLOpener.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::URLOpener;

class URLOpenerTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Log lines are swallowed for the length of the case.
        fnd::setLogSink([](std::string_view) {});
        opener().reset();
        // The launcher stands in for starting a process: it records each argument vector and
        // reports success, so no real program runs.
        opener().setLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
    }
    void TearDown() override {
        opener().reset();
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
    static URLOpener& opener() { return URLOpener::shared(); }

    std::vector<std::vector<std::string>> launched;
};

TEST_F(URLOpenerTest, WithoutTheDesktopNothingLeavesButEveryAddressIsRecorded) {
    // After reset the desktop hand-off is off, so open returns false and launches nothing, yet the
    // call and its url argument are still recorded.
    EXPECT_FALSE(opener().open("https://www.example.cn/apply"));
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(opener().callsNamed("open").size(), 1u);
    EXPECT_EQ(opener().callsNamed("open")[0].arguments["url"], fnd::Value("https://www.example.cn/apply"));
}

TEST_F(URLOpenerTest, WithTheDesktopWebAddressesGoToXdgOpenAsOneArgument) {
    opener().setDesktopHandOff(true);
    // Only http and https addresses, in any letter case, are handed over, shell characters
    // included, because the address travels as one argument. Other schemes, an address with a
    // space and one without a scheme are refused.
    struct Row {
        const char* url;
        bool handedOver;
    } rows[] = {
        {"https://www.example.cn/apply?a=1&b=2", true},  {"HTTP://www.example.cn/$(id);y&z=`w`", true},
        {"itms-apps://itunes.example.com/app/1", false}, {"weixin://pay", false},
        {"https://www.example.cn/a b", false},           {"no scheme", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        launched.clear();
        EXPECT_EQ(opener().open(row.url), row.handedOver);
        if (row.handedOver) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", row.url}}));
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }
    // Every address is recorded, whether or not it was handed over.
    EXPECT_EQ(opener().callsNamed("open").size(), std::size(rows));
}

TEST_F(URLOpenerTest, AnOpenerThatCannotStartIsReportedAsNotOpened) {
    opener().setDesktopHandOff(true);
    // A launcher that reports failure makes open return false, even for an address that would be
    // handed over.
    opener().setLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener().open("https://www.example.cn/"));
}

}  // namespace
