/*
 * Tests that share authorisations and Alipay payments, once the host hands service answers to the
 * person, get no callback until an alert button is tapped through the UI driver, and that the
 * payment notice address comes from the order or the configured API base. The fixture resets both
 * shared services and shows a key window with a root controller before switching answers over, so
 * alerts have a window to appear on. Each case makes a request, settles, taps a button, then
 * settles again so the callback runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Settings.h"
#include "platform/host/PaymentStandInLink.h"
#include "platform/host/ServiceAnswerSheet.h"
#include "platform/services/AlipayService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

class ServiceAnswerSheetTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        services::ShareService::shared().reset();
        services::AlipayService::shared().reset();
        window = std::make_shared<ui::Window>();
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        driver.settle();
        host::askThePersonForServiceAnswers();
    }
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(ServiceAnswerSheetTest, ThePersonAnswersAnAuthorisationWithSuccessOrCancel) {
    // -1 is not a code any answer here gives, so it shows whether the callback has run yet.
    int code = -1;
    services::ShareService::shared().authorize(
        "qq", nullptr, [&](const services::ServiceResponse& response) { code = response.responseCode; });
    driver.settle();
    EXPECT_EQ(code, -1) << "nothing answers before the person does";
    ASSERT_TRUE(driver.tapAlertButton("成功"));
    driver.settle();
    EXPECT_EQ(code, 200);

    services::ShareService::shared().authorize(
        "qq", nullptr, [&](const services::ServiceResponse& response) { code = response.responseCode; });
    driver.settle();
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.settle();
    // The same request answered "取消" reports 5052 where "成功" reported 200.
    EXPECT_EQ(code, 5052);
}

TEST_F(ServiceAnswerSheetTest, ThePersonPaysFailsOrCancelsAPayment) {
    auto& alipay = services::AlipayService::shared();
    std::vector<std::string> statuses;
    auto pay = [&] {
        alipay.payOrder(R"(out_trade_no="QX1"&subject="2027国考申论万人模考"&total_fee="9.90")", "alipayquorexdurel",
                        [&](const fnd::Value& result) { statuses.push_back(result["resultStatus"].stringValue()); });
        driver.settle();
    };
    pay();
    EXPECT_TRUE(statuses.empty()) << "nothing answers before the person does";
    const auto texts = driver.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "支付宝 · 2027国考申论万人模考 · ¥9.90"), texts.end());
    ASSERT_TRUE(driver.tapAlertButton("支付"));
    driver.settle();
    pay();
    ASSERT_TRUE(driver.tapAlertButton("支付失败"));
    driver.settle();
    pay();
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.settle();
    // Statuses build up across the three pay() calls in tap order: "支付" gives 9000, "支付失败" 4000,
    // and "取消" 6001.
    EXPECT_EQ(statuses, (std::vector<std::string>{"9000", "4000", "6001"}));
    alipay.reset();
}

TEST(PaymentStandInLinkTest, TheNoticeGoesToTheOrdersAddressElseUnderTheAPIBase) {
    auto& settings = fnd::Settings::shared();
    settings.set("server.scheme", "http");
    settings.set("server.host", "127.0.0.1:8080");
    settings.set("server.apiPath", "/api/qxapp_server");
    EXPECT_EQ(host::paymentNoticeURL({{"notify_url", "http://127.0.0.1:9/qxapp_server/pay/notify"}}),
              "http://127.0.0.1:9/qxapp_server/pay/notify");
    EXPECT_EQ(host::paymentNoticeURL({{"channel", "wechat"}}), "http://127.0.0.1:8080/api/qxapp_server/pay/notify");
    // An empty notify_url counts as absent, so the address falls back to scheme, host and apiPath
    // plus "/pay/notify".
    EXPECT_EQ(host::paymentNoticeURL({{"notify_url", ""}}), "http://127.0.0.1:8080/api/qxapp_server/pay/notify");
}

}  // namespace
