// A candidate logs in and signs up for online mocks from the mock list: a
// paid mock by WeChat after a wrong phone, a free one at once with the
// bound phone, and a payment that fails and leads back to the list (the
// payment sheet of the stand-ins answered by the script).
//
// Sign-ups on their way, the server's answer to the order held while the
// script taps twice: a paid sign-up's 确认支付 places one order and opens
// one payment sheet, also on the try after a payment turned down; the free
// sign-up says that it is on its way, says a 503, and signs up once on
// the next try.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ReleasingRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr long long kGuangdongMock = 2027010;  // ￥14.90
constexpr long long kJiangsuMock = 2027007;    // ￥19.90
constexpr long long kFreeMock = 2027009;

// The payStatus of each of the server's orders of the mock, oldest first.
std::vector<long long> ordersOf(const SampleServer& server, long long mockId) {
    std::vector<long long> paid;
    const fnd::Value orders = server.state()["handlers"]["orders"]["orders"];
    for (const auto& order : orders.array())
        if (order["itemIds"].at(0).integerValue() == mockId) paid.push_back(order["payStatus"].integerValue());
    return paid;
}

class MockSignUpRunTest : public qd::test::PlatformTest {};

TEST_F(MockSignUpRunTest, APaidAFreeAndAFailedSignUpFromTheMockList) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps = AppRun::logInSteps() + scriptFile("mocks/online-list") +
                              scriptFile("mocks/sign-up-and-pay", {{"shots", app.snapshotFolder().string()}}) +
                              "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // One WeChat order per payment, with the phone typed the first time and the bound one the second.
    fnd::Value placed = server.requests("pay/data");
    ASSERT_EQ(placed.count(), 2u);
    EXPECT_EQ(placed.at(0)["data"]["contact"], fnd::Value("13912345678"));
    EXPECT_EQ(placed.at(0)["data"]["payType"].integerValue(), 2);
    EXPECT_EQ(placed.at(0)["data"]["items"].at(0)["itemId"].integerValue(), kGuangdongMock);
    EXPECT_EQ(placed.at(1)["data"]["contact"], fnd::Value("13800138000"));
    EXPECT_EQ(placed.at(1)["data"]["items"].at(0)["itemId"].integerValue(), kJiangsuMock);
    // The free mock was ordered once.
    fnd::Value free = server.requests("order/free");
    ASSERT_EQ(free.count(), 1u);
    EXPECT_EQ(free.at(0)["data"]["items"].at(0)["itemId"].integerValue(), kFreeMock);
    // Paid: the first and the free one; the failed one is not.
    EXPECT_EQ(ordersOf(server, kGuangdongMock), std::vector<long long>{1});
    EXPECT_EQ(ordersOf(server, kFreeMock), std::vector<long long>{1});
    EXPECT_EQ(ordersOf(server, kJiangsuMock), std::vector<long long>{0});
}

// 确认支付 tapped twice while the order is out, by WeChat and by Alipay, at
// once or on the try after a payment the person turned down (which gives
// the sign-up back): one order for the try, one payment sheet, paid.
TEST_F(MockSignUpRunTest, APaidSignUpTappedTwiceWhileItsOrderIsOutPlacesOneOrder) {
    // The step that waits for the payment sheet, as which the test lets the order's answer go.
    const std::string sheetAwaited = "expect \"支付失败\" 30";
    const struct {
        const char* name;
        long long mock;
        const char* title;
        const char* way;
        const char* result;
        const char* paid;
        const char* refusal;  // the payment sheet's button that turns down the first try, if one does
        const char* refused;  // and what the payment application says of it
    } cases[] = {
        {"wechat", kGuangdongMock, "2027年广东省考行测模考大赛（县级）", "微信支付", "微信支付结果", "支付成功",
         nullptr, nullptr},
        {"wechat-after-a-cancel", kJiangsuMock, "2027年江苏省考行测全真模拟卷（A类）", "微信支付", "微信支付结果",
         "支付成功", "取消", "取消支付"},
        {"alipay-after-a-failure", kJiangsuMock, "2027年江苏省考行测全真模拟卷（A类）", "支付宝支付", "支付宝结果",
         "订单支付成功", "支付失败", "订单支付失败"},
    };
    SampleServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        std::filesystem::create_directories(home() / c.name);
        AppRun app(home() / c.name, server);
        std::map<std::string, std::string> values{
            {"shots", app.snapshotFolder().string()}, {"case", c.name}, {"mock", c.title}, {"way", c.way}};
        std::string steps = AppRun::logInSteps() + scriptFile("mocks/online-list");
        if (c.refusal) {
            // The turned-down try's order is answered at once; the next try's is held.
            server.setNextReply("pay/data", SampleReply::slow(0));
            auto refused = values;
            refused.insert({{"refusal", c.refusal}, {"refused", c.refused}});
            steps += scriptFile("mocks/payment-turned-down", refused);
        }
        values.insert({{"result", c.result}, {"paid", c.paid}});
        steps += scriptFile("mocks/paid-sign-up-tapped-twice", values) + "quit\n";
        qd::test::holdNextReplies(server, "pay/data", {SampleReply::slow(0)});
        ASSERT_EQ(qd::test::runReleasing(app, server, steps, "pay/data", {sheetAwaited}), 0) << app.logText();

        const std::size_t tries = c.refusal ? 2 : 1;
        EXPECT_EQ(server.requests("pay/data").count(), tries) << "one order a try";
        const std::vector<long long> orders = ordersOf(server, c.mock);
        EXPECT_EQ(orders.size(), tries);
        EXPECT_EQ(orders.back(), 1) << "the order of the try tapped twice is paid";
        EXPECT_EQ(std::count(orders.begin(), orders.end(), 1), 1) << "paid once";
    }
}

// A second mock's sign-up while the first's order is out, answered late:
// refused in words, one order placed; the first mock's payment, paid on its
// sheet, signs up the first mock only (the form on show, the second's, says
// nothing of it); the second then signs up on its own tries, one turned
// down, one paid.
TEST_F(MockSignUpRunTest, ASecondMocksSignUpWhileAPaymentIsOutWaitsAndEachPaymentReachesItsOwnMock) {
    SampleServer server;
    AppRun app(home(), server);
    qd::test::holdNextReplies(server, "pay/data", {SampleReply::slow(0)});
    const std::string steps =
        AppRun::logInSteps() + scriptFile("mocks/online-list") +
        scriptFile("mocks/second-sign-up-while-a-payment-is-out", {{"shots", app.snapshotFolder().string()}}) +
        "quit\n";
    ASSERT_EQ(qd::test::runReleasing(app, server, steps, "pay/data", {"expect \"支付失败\" 30"}), 0) << app.logText();

    const fnd::Value placed = server.requests("pay/data");
    ASSERT_EQ(placed.count(), 3u) << "江苏's order, then 广东's two tries; nothing while 江苏's was out";
    EXPECT_EQ(placed.at(0)["data"]["items"].at(0)["itemId"].integerValue(), kJiangsuMock);
    EXPECT_EQ(ordersOf(server, kJiangsuMock), std::vector<long long>{1});
    EXPECT_EQ(ordersOf(server, kGuangdongMock), (std::vector<long long>{0, 1}));
}

// The free mock's 立即报名 tapped twice while its order is out: "报名中..."
// meanwhile, one order, a 503 said; then another try signs up once.
TEST_F(MockSignUpRunTest, AFreeSignUpTappedTwiceSaysItIsOnItsWayAndAFailureAndSignsUpOnTheNextTry) {
    SampleServer server;
    AppRun app(home(), server);
    qd::test::holdNextReplies(server, "order/free",
                              {SampleReply::htmlPage(503, "<html><body>503 Service Unavailable</body></html>")});
    const std::string steps = AppRun::logInSteps() + scriptFile("mocks/online-list") +
                              scriptFile("mocks/free-sign-up-unanswered", {{"shots", app.snapshotFolder().string()}}) +
                              "quit\n";
    ASSERT_EQ(
        qd::test::runReleasing(app, server, steps, "order/free", {"expect \"网络异常，报名失败，请稍后重试\" 30"}), 0)
        << app.logText();

    EXPECT_EQ(server.requests("order/free").count(), 2u) << "once a try";
    EXPECT_EQ(ordersOf(server, kFreeMock), std::vector<long long>{1});
}

}  // namespace
