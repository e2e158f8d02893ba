// The old-style helper against the sample server: the caller's "data" text
// parsed and written anew through the shared client, with the client's
// headers and roads; and the network monitor's messages.
#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/ui/StatusHUD.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

class YVNetWorkToolTest : public qd::test::ServerAccessTest {
protected:
    // Paths are joined to the base API address from the shared system config.
    std::string apiUrl(const std::string& path) { return QXSystemConfig::sharedQXSystemConfig()->APIUrl() + path; }

    // An old-style request, waited for.
    qd::test::CallOutcomePtr postOld(const std::string& path, const fnd::Value& parameters) {
        // Both blocks and the caller share the outcome, so it stays alive whichever block runs and
        // after postOld returns.
        auto outcome = std::make_shared<qd::test::CallOutcome>();
        YVNetWorkTool::postHttpResquestWithUrl(
            apiUrl(path), parameters,
            [outcome](const fnd::Value& reply) {
                outcome->succeeded = true;
                outcome->reply = reply;
            },
            [outcome](const net::ErrorPtr& error) {
                outcome->failed = true;
                outcome->error = error;
            });
        // Waits until either block has run; a call that never ends fails here with its path.
        EXPECT_TRUE(waitFor([&] { return outcome->done(); })) << path;
        return outcome;
    }
};

TEST_F(YVNetWorkToolTest, TheDataTextIsParsedAndWrittenAnewAsTheOneField) {
    struct Row {
        const char* name;
        fnd::Value parameters;
        const char* dataText;
    } rows[] = {
        {"JSON object", dict({{"data", R"({"id":"7", "page":2})"}}), R"({"id":"7","page":2})"},
        {"other entries dropped", dict({{"data", R"({"id":"7"})"}, {"userId", "10001"}}), R"({"id":"7"})"},
        {"not JSON", dict({{"data", "id=7"}}), "{}"},
        {"no data", dict({{"id", "7"}}), "{}"},
        {"data not text", dict({{"data", 7}}), "{}"},
        {"nothing at all", fnd::Value(), "{}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto outcome = postOld("version/checkPlatformStatus", row.parameters);
        EXPECT_TRUE(outcome->succeeded);
        fnd::Value request = lastRequest("version/checkPlatformStatus");
        // Whatever the parameters, only one field goes out. Its data text is the caller's "data"
        // JSON written again without spaces, or "{}" when "data" is missing, not JSON or not text,
        // or when the parameters are nil.
        EXPECT_EQ(request["fields"].count(), 1u);
        EXPECT_EQ(request["dataText"].stringValue(), row.dataText);
        EXPECT_EQ(request["headers"]["platform"].stringValue(), "2");
        EXPECT_EQ(request["headers"]["version"].stringValue(), "2.8");
    }
}

TEST_F(YVNetWorkToolTest, AnAbsoluteBindingUrlGoesOutUnencrypted) {
    // The server's binding needs a session; the transport is what is tested here.
    server().setNextReply("up5/user/bind", qd::test::SampleReply::withBody(dict({{"respDesc", "绑定成功"}})));
    auto outcome = postOld("up5/user/bind", dict({{"data", R"({"telphone":"13800138000"})"}}));
    EXPECT_TRUE(outcome->succeeded);
    fnd::Value request = lastRequest("up5/user/bind");
    // The absolute binding address goes out unencrypted, and its data arrives as the parsed
    // object.
    EXPECT_FALSE(request["encrypted"].boolValue());
    EXPECT_EQ(request["data"], dict({{"telphone", "13800138000"}}));
    // The reply comes back as plain JSON too.
    EXPECT_EQ(outcome->reply["respDesc"].stringValue(), "绑定成功");
}

TEST_F(YVNetWorkToolTest, RepliesComeBackOnTheClientsRoads) {
    errorRoad->handBack = true;
    server().setNextReply("ad/info",
                          qd::test::SampleReply::withBody(dict({{"respCode", "958"}, {"respDesc", "busy"}})));
    auto outcome = postOld("ad/info", dict({{"data", "{}"}}));
    // A non-zero code reaches the success block, by way of the error road.
    ASSERT_EQ(errorRoad->models.size(), 1u);
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(outcome->reply["respCode"].stringValue(), "958");

    // With the server down, the call ends in the failure block with an error.
    server().setNextReply("ad/info", serverDown());
    outcome = postOld("ad/info", dict({{"data", "{}"}}));
    EXPECT_TRUE(outcome->failed);
    EXPECT_TRUE(outcome->error);

    // A caller without blocks is fine.
    YVNetWorkTool::postHttpResquestWithUrl(apiUrl("ad/info"), dict({{"data", "{}"}}), nullptr, nullptr);
    // Null blocks still send the request: the server has now seen three requests to ad/info.
    EXPECT_TRUE(waitFor([&] { return server().requests("ad/info").count() == 3; }));
}

// Counts posts under the observed name. After each case it puts the shared monitor back:
// monitoring stopped, forced status cleared, status box dismissed.
class NetworkMonitorTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        observer = std::make_shared<fnd::Object>();
        fnd::NotificationCenter::defaultCenter().addObserver(observer,
                                                             "UIApplicationLaunchOptionsRemoteNotificationKey",
                                                             [this](const fnd::Notification&) { ++posted; });
    }
    void TearDown() override {
        monitor->stopMonitoring();
        monitor->setOverrideStatus(std::nullopt);
        ui::StatusHUD::dismiss();
        PlatformTest::TearDown();
    }
    // Lets the monitor's report run on the UI loop.
    void settle() { advance(0); }

    std::shared_ptr<net::ReachabilityManager> monitor = net::ReachabilityManager::sharedManager();
    std::shared_ptr<fnd::Object> observer;
    int posted = 0;
};

TEST_F(NetworkMonitorTest, StartingWithoutANetworkShowsTheErrorAtOnce) {
    // With no network forced before monitoring starts, the error shows at once and nothing is
    // posted.
    monitor->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    YVNetWorkTool::startMonitorNetWork();
    settle();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "网络暂时无法访问");
    EXPECT_EQ(posted, 0);
}

TEST_F(NetworkMonitorTest, EachChangeToReachablePostsAndEachLossShowsTheError) {
    struct Step {
        net::ReachabilityStatus status;
        int posted;
        bool error;
    } steps[] = {
        {net::ReachabilityStatus::ReachableViaWiFi, 1, false},
        {net::ReachabilityStatus::NotReachable, 1, true},
        {net::ReachabilityStatus::ReachableViaWWAN, 2, false},
        {net::ReachabilityStatus::NotReachable, 2, true},
    };
    // WiFi is forced both before monitoring starts and again at the first step, and one post is
    // seen. WWAN counts as reachable and adds the second post; the losses add none.
    monitor->setOverrideStatus(steps[0].status);
    YVNetWorkTool::startMonitorNetWork();
    for (const auto& step : steps) {
        SCOPED_TRACE(net::stringFromReachabilityStatus(step.status));
        // The box is dismissed before each step, so an error text comes from that step's loss; a
        // reachable step leaves the box empty.
        ui::StatusHUD::dismiss();
        monitor->setOverrideStatus(step.status);
        settle();
        EXPECT_EQ(posted, step.posted);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), step.error ? "网络暂时无法访问" : "");
    }
}

}  // namespace
