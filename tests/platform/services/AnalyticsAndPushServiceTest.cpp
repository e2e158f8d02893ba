/*
 * Checks that the analytics and push services record each call with its arguments and keep simple
 * state. Analytics counts the pages still open; push keeps its switches, its registration and the
 * payloads it received. SetUp installs an empty log sink and resets both shared services, so calls
 * recorded by other tests do not show up here.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/PushService.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::AnalyticsService;
using services::PushService;

class AnalyticsAndPushServiceTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fnd::setLogSink([](std::string_view) {});
        AnalyticsService::shared().reset();
        PushService::shared().reset();
    }
    void TearDown() override {
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(AnalyticsAndPushServiceTest, AnalyticsRecordsStartAndKeepsOpenPagesUntilEnded) {
    auto& analytics = AnalyticsService::shared();
    analytics.startWithAppkey("key", AnalyticsService::kReportPolicyBatch, "");
    analytics.setAppVersion("2.8");
    analytics.beginLogPageView("login_QQAuthority");
    analytics.beginLogPageView("desktop");
    // desktop is begun twice and ended once, so a count of 1 remains. login_QQAuthority is begun
    // and ended, so it is dropped. Ending a page never begun adds no entry but is still recorded,
    // giving three endLogPageView calls.
    analytics.beginLogPageView("desktop");
    analytics.endLogPageView("desktop");
    analytics.endLogPageView("login_QQAuthority");
    analytics.endLogPageView("never begun");
    analytics.event("share", {{"type", 1}});
    EXPECT_TRUE(analytics.started());
    // reportPolicy() returns the policy as a number; kReportPolicyBatch reads back as 1.
    EXPECT_EQ(analytics.reportPolicy(), 1);
    EXPECT_EQ(analytics.appVersion(), "2.8");
    EXPECT_EQ(analytics.openPages(), (std::map<std::string, int>{{"desktop", 1}}));
    auto start = analytics.callsNamed("startWithAppkey").at(0).arguments;
    // The empty channel id passed to startWithAppkey is recorded as an empty string.
    EXPECT_EQ(start["channelId"].stringValue(), "");
    EXPECT_EQ(analytics.callsNamed("endLogPageView").size(), 3u);
    EXPECT_EQ(analytics.callsNamed("event").at(0).arguments["attributes"]["type"].integerValue(), 1);
}

TEST_F(AnalyticsAndPushServiceTest, PushRecordsSetUpSwitchesAndPayloads) {
    auto& push = PushService::shared();
    // Both switches are on by default, before any call.
    EXPECT_TRUE(push.autoAlert());
    EXPECT_TRUE(push.logEnabled());
    fnd::Value options = fnd::Dictionary{{"launch", true}};
    push.startWithAppkey("key", options);
    push.registerForRemoteNotifications();
    push.setAutoAlert(false);
    push.setLogEnabled(false);
    fnd::Value payload = fnd::Dictionary{{"aps", fnd::Dictionary{{"alert", "hi"}}}};
    push.didReceiveRemoteNotification(payload);
    EXPECT_TRUE(push.started());
    EXPECT_TRUE(push.registered());
    EXPECT_FALSE(push.autoAlert());
    EXPECT_FALSE(push.logEnabled());
    EXPECT_EQ(push.receivedPayloads(), std::vector<fnd::Value>{payload});
    EXPECT_EQ(push.callsNamed("startWithAppkey").at(0).arguments["launchOptions"], options);
    // reset() clears the recorded calls and the started state.
    push.reset();
    EXPECT_TRUE(push.calls().empty());
    EXPECT_FALSE(push.started());
}

}  // namespace
