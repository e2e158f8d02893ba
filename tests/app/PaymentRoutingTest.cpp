// Payments in the launched application: the payment applications come back
// by URL through the application delegate's routing, as on a device, and
// the payment proxies settle what arrives against the sample server's orders.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/QXAlixPayProxy.h"
#include "core/QXSystemPayProxy.h"
#include "core/QXWeChatProxy.h"
#include "core/YVAppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using services::AlipayService;
using services::WeChatService;

// One item (id 2027003, type 3, count 1), shared by the Alipay order and the signed-order request.
const fnd::Value kItems = fnd::Array{fnd::Dictionary{{"itemId", 2027003}, {"itemType", 3}, {"itemCount", 1}}};

class PaymentRoutingTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        // Other cases of this program put recorders in the payment proxies' place.
        auto& registry = fnd::ClassRegistry::shared();
        // The registry maps class names to factories; adding the real proxies here means the
        // launch below makes them instead of recorders.
        registry.add("QXAlixPayProxy", [] { return std::make_shared<QXAlixPayProxy>(); });
        registry.add("QXWeChatProxy", [] { return std::make_shared<QXWeChatProxy>(); });
        // The scenario is loaded before the launch, because the launch's own checks already reach
        // the server.
        server().loadScenario("no-update");

        app = ui::Application::sharedApplication();
        for (services::PaymentStandIn* service : standIns()) {
            service->setReturnRoute([this](const std::string& url, const std::string& source) {
                app->openURLFromApplication(url, source);
            });
            service->setPaymentNotice([](const fnd::Dictionary& notice, std::function<void()> done) {
                client()->POST(
                    "pay/notify", fnd::Value(notice), [done](const net::DataTaskPtr&, const fnd::Value&) { done(); },
                    [done](const net::DataTaskPtr&, const net::ErrorPtr&) { done(); });
            });
        }
        delegate = std::make_shared<YVAppDelegate>();
        app->launch(delegate, {});
        // One step lets the launch's requests start before the wait for network idle.
        advance(1);
        // The launch's own checks end first: one taking the error road would
        // otherwise end the wait for the login below.
        ASSERT_TRUE(waitFor([] { return networkIdle(); }));
        logIn();
    }
    void TearDown() override {
        // The return routes capture this and are cleared first. Then the services and the delegate
        // are dropped and ModuleManager is reset, so the next case launches anew.
        for (services::PaymentStandIn* service : standIns()) service->setReturnRoute(nullptr);
        AlipayService::shared().reset();
        WeChatService::shared().reset();
        delegate.reset();
        ModuleManager::resetInstance();
        ServerAccessTest::TearDown();
    }
    static std::vector<services::PaymentStandIn*> standIns() {
        return {&AlipayService::shared(), &WeChatService::shared()};
    }

    void logIn() {
        // Logs the sample account in directly against the server and stores the token as JSON text
        // under UserLoginTokenKey; if writing fails, an empty string is stored.
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                                "UserLoginTokenKey");
    }

    std::shared_ptr<QXSystemPayProxy> payProxy() {
        // Looked up on the facade at each call; it is null when the proxy is not registered, which
        // the first test asserts against.
        return WQClient::getInstance()->retrieveProxyAs<QXSystemPayProxy>("QXSystemPayProxy");
    }

    // The message of the first alert with the title, once there is one; it is answered.
    std::string alertTitled(const std::string& title) {
        // The alerts are scanned again on each poll; when more than one matches, the last one
        // found is kept.
        std::shared_ptr<ui::AlertView> found;
        waitFor([&] {
            for (const auto& alert : driver.viewsOfClass<ui::AlertView>()) {
                if (alert->title == title) found = alert;
            }
            return found != nullptr;
        });
        // When none appears, a placeholder message is returned, so the EXPECT_EQ shows which title
        // was missing instead of failing on a null alert.
        if (!found) return "(no alert " + title + ")";
        // Button 0 answers the alert, and settle lets the dismissal finish before the next order.
        driver.tapAlertButton(0);
        driver.settle();
        return found->message;
    }

    ui::Application::App app;
    std::shared_ptr<YVAppDelegate> delegate;
    ui::Driver driver;
};

TEST_F(PaymentRoutingTest, BothPaymentApplicationsComeBackThroughTheDelegateAndAreConfirmed) {
    ASSERT_TRUE(payProxy());
    std::vector<std::pair<std::string, bool>> outcomes;
    // Records each callback's order number (empty when none is given) and its result, in the order
    // the callbacks arrive.
    auto record = [&](const std::optional<std::string>& orderSn, bool success) {
        outcomes.emplace_back(orderSn.value_or(""), success);
    };
    fnd::Value alipayOrder(
        fnd::Dictionary{{"contact", "13800138000"}, {"payType", 1}, {"items", kItems}, {"platform", 2}});
    payProxy()->handleAlixPayOrder(record, alipayOrder);
    EXPECT_EQ(alertTitled("支付宝结果"), "订单支付成功");

    // The WeChat order buys a different item (5102, type 1) than the Alipay order.
    const fnd::Value courses = fnd::Array{fnd::Dictionary{{"itemId", 5102}, {"itemType", 1}, {"itemCount", 1}}};
    fnd::Value weChatOrder(
        fnd::Dictionary{{"contact", "13800138000"}, {"payType", 2}, {"items", courses}, {"platform", 2}});
    payProxy()->handleWeChatPayOrder(record, weChatOrder);
    EXPECT_EQ(alertTitled("微信支付结果"), "支付成功");

    ASSERT_EQ(outcomes.size(), 2u);
    // The first order number starts with "QX", both payments succeed, and the server saw one
    // order/info request per payment.
    EXPECT_TRUE(outcomes[0].first.starts_with("QX"));
    EXPECT_TRUE(outcomes[0].second);
    EXPECT_TRUE(outcomes[1].second);
    EXPECT_EQ(server().requests("order/info").count(), 2u);
}

TEST_F(PaymentRoutingTest, AnotherApplicationOpeningTheSafepayAddressGetsNoSuccess) {
    // The order is placed directly on the server to get a signed order string, without going
    // through the payment proxies.
    auto placed = post("pay/data",
                       fnd::Dictionary{{"contact", "13800138000"}, {"payType", 1}, {"items", kItems}, {"platform", 2}});
    const std::string signedOrder = placed->reply["data"]["aliPayData"].stringValue();
    // The claim below must be built on a real signed order, so an empty one stops the test.
    ASSERT_FALSE(signedOrder.empty());
    // The claim looks like a successful result (status 9000, success="true"), but it is opened
    // with a source other than the payment application's.
    fnd::Value claim(
        fnd::Dictionary{{"resultStatus", "9000"}, {"memo", ""}, {"result", signedOrder + "&success=\"true\""}});
    app->openURLFromApplication(AlipayService::returnURL("alipayquorexdurel", claim), "com.example.other");
    // The claim from the other source ends as "still processing" instead of "success".
    EXPECT_EQ(alertTitled("支付宝结果"), "正在处理中");
}

}  // namespace
