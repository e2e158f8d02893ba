// Payments against the sample server and the payment stand-ins: orders
// through "pay/data", the return to the application by URL, the result
// tables, the confirmation by "order/info" before a success is announced,
// duplicate and forged returns, free orders, queries and the refusals.
#include "core/QXSystemPayProxy.h"

#include <gtest/gtest.h>

#include "core/QXAlixPayProxy.h"
#include "core/QXWeChatProxy.h"
#include "core/ServerSession.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "tests/core/NavigationStandIn.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using services::AlipayService;
using services::WeChatService;

// Bought through the payment flows; once paid it is refused a second time, and a free order for it
// is refused as needing payment.
const fnd::Value kMockItem = fnd::Array{fnd::Dictionary{{"itemId", 2027002}, {"itemType", 3}, {"itemCount", 1}}};
const fnd::Value kCourseItem = fnd::Array{fnd::Dictionary{{"itemId", 5101}, {"itemType", 1}, {"itemCount", 1}}};
// The item a free order is accepted for.
const fnd::Value kFreeItem = fnd::Array{fnd::Dictionary{{"itemId", 2027001}, {"itemType", 3}, {"itemCount", 1}}};

// calls counts how often a payment callback ran; orderSn and success keep the values from its last
// call.
struct PayOutcome {
    int calls = 0;
    std::optional<std::string> orderSn;
    bool success = false;
};

// The result tables need nothing running.
TEST(QXPaymentResultTablesTest, WeChatPayAndShareCodes) {
    // Codes run through both WeChat tables: only 0 pays successfully, -2 shows no share text, and
    // the unknown 7 falls to the general failure texts.
    struct Case {
        int code;
        const char* pay;
        bool success;
        const char* share;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {0, "支付成功", true, "微信分享成功"},   {-1, "支付出错", false, "微信分享失败"},
        {-2, "取消支付", false, nullptr},        {-3, "发送失败", false, "发送失败"},
        {-4, "授权失败", false, "微信授权失败"}, {-5, "微信版本不支持", false, "微信不支持"},
        {7, "支付失败", false, "微信分享失败"},
    };
    for (const auto& c : cases) {
        auto pay = QXWeChatProxy::payResultForCode(c.code);
        EXPECT_EQ(pay.text, c.pay) << c.code;
        EXPECT_EQ(pay.success, c.success) << c.code;
        auto share = QXWeChatProxy::shareResultText(c.code);
        EXPECT_EQ(share.has_value(), c.share != nullptr) << c.code;
        if (share && c.share) {
            EXPECT_EQ(*share, c.share);
        }
    }
}

// Only 9000 counts as success; a status missing from the table, such as 0 or 1234, gives an empty
// text.
TEST(QXPaymentResultTablesTest, AlipayStatuses) {
    const std::pair<long long, const char*> cases[] = {
        {9000, "订单支付成功"},
        {8000, "正在处理中"},
        {4000, "订单支付失败"},
        {6001, "用户中途取消"},
        {6002, "网络连接出错"},
        {0, ""},
        {1234, ""},
    };
    for (const auto& [status, text] : cases) {
        auto result = QXAlixPayProxy::resultForStatus(status);
        EXPECT_EQ(result.text, text) << status;
        EXPECT_EQ(result.success, status == 9000) << status;
    }
}

// The number is the text between the quotes after out_trade_no=; a missing opening quote gives
// nothing, a missing closing quote gives the rest of the string, and empty quotes give an empty
// number.
TEST(QXPaymentResultTablesTest, TheAlipayOrderNumberIsTheQuotedTradeNumber) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"(partner="2088"&out_trade_no="QX2026121300010001"&subject="模考")", "QX2026121300010001"},
        {R"(partner="2088"&subject="模考")", std::nullopt},
        {R"(out_trade_no=QX1&subject="x")", std::nullopt},  // no opening quote
        {R"(x="1"&out_trade_no="QX9)", "QX9"},              // no closing quote: the rest
        {R"(out_trade_no="")", ""},
    };
    for (const auto& [order, number] : cases) {
        EXPECT_EQ(QXSystemPayProxy::orderNumberOfAlipayOrder(order), number) << order;
    }
}

class QXSystemPayProxyTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        // Resetting both services drops scripted result codes, routes and recorded calls left by
        // an earlier test.
        alipay().reset();
        weChat().reset();
        auto facade = WQClient::getInstance();
        // All three proxies are registered with the client facade, so the pay proxy can reach the
        // Alipay and WeChat proxies by name.
        pay = mvc::Proxy::withProxyName<QXSystemPayProxy>("QXSystemPayProxy");
        alipayProxy = mvc::Proxy::withProxyName<QXAlixPayProxy>("QXAlixPayProxy");
        weChatProxy = mvc::Proxy::withProxyName<QXWeChatProxy>("QXWeChatProxy");
        facade->registerProxy(pay);
        facade->registerProxy(alipayProxy);
        facade->registerProxy(weChatProxy);
        navigation = qd::test::NavigationStandIn::install();
        // As on the device: the payment application comes back by URL.
        auto route = [this](const std::string& url, const std::string&) {
            returnedURLs.push_back(url);
            routeURL(url);
        };
        alipay().setReturnRoute(route);
        weChat().setReturnRoute(route);
        // Posts the service's payment notice to "pay/notify" and calls done on success and on
        // failure alike, so the service goes on either way.
        auto notice = [](const fnd::Dictionary& notice, std::function<void()> done) {
            client()->POST(
                "pay/notify", fnd::Value(notice), [done](const net::DataTaskPtr&, const fnd::Value&) { done(); },
                [done](const net::DataTaskPtr&, const net::ErrorPtr&) { done(); });
        };
        alipay().setPaymentNotice(notice);
        weChat().setPaymentNotice(notice);
        logIn();
    }
    void TearDown() override {
        // Reset again so the services' shared state does not outlive the test.
        alipay().reset();
        weChat().reset();
        ServerAccessTest::TearDown();
    }

    static AlipayService& alipay() { return AlipayService::shared(); }
    static WeChatService& weChat() { return WeChatService::shared(); }

    // What the application delegate does with a returning URL.
    void routeURL(const std::string& url) {
        if (alipayProxy->handleResultUrl(url)) return;
        weChatProxy->HandleOpenURLl(url);
    }

    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        // An ASSERT here only leaves logIn; SetUp goes on, and the later requests then fail
        // without a session.
        ASSERT_TRUE(login->succeeded);
        // The session's token travels as the JSON text the login stores.
        auto token = fnd::json::write(login->reply["data"]["userToken"]);
        ASSERT_TRUE(token);
        fnd::UserDefaults::standard().setObject(*token, "UserLoginTokenKey");
    }
    // The next login, as the account layer stores it: what was asked before is the session before's.
    void logInAgain() {
        logIn();
        // Marks the session as new, so replies to requests sent before it belong to the old
        // session.
        ServerSession::changed();
    }

    // The order dictionary goes to "pay/data" unchanged, as the Alipay test checks; payType 1 goes
    // with the Alipay calls and 2 with the WeChat calls in these tests.
    static fnd::Value order(int payType, const fnd::Value& items = kMockItem) {
        return fnd::Dictionary{{"contact", "13800138000"}, {"payType", payType}, {"items", items}, {"platform", 2}};
    }

    // A deque keeps earlier outcomes at the same address when more are added, so the references
    // held by callbacks stay valid.
    PayOutcome& recorder() { return outcomes.emplace_back(); }
    // The callback writes through a reference, so the outcome must live as long as the callback
    // can run.
    QXSystemPayProxy::PayCallback into(PayOutcome& outcome) {
        return [&outcome](const std::optional<std::string>& orderSn, bool success) {
            ++outcome.calls;
            outcome.orderSn = orderSn;
            outcome.success = success;
        };
    }

    // Waits for an alert and answers it; its (title, message).
    std::pair<std::string, std::string> takeAlert() {
        if (!waitFor([&] { return !driver.viewsOfClass<ui::AlertView>().empty(); }, 10)) return {};
        auto alert = driver.viewsOfClass<ui::AlertView>().front();
        std::pair<std::string, std::string> shown{alert->title, alert->message};
        driver.tapAlertButton(0);
        driver.settle();
        return shown;
    }
    // True when no alert appears within the given seconds.
    bool noAlertFor(double seconds) {
        return !waitFor([&] { return !driver.viewsOfClass<ui::AlertView>().empty(); }, seconds);
    }

    fnd::Value serverOrder(const std::string& orderSn) {
        const fnd::Value state = server().state();
        for (const auto& order : state["handlers"]["orders"]["orders"].array()) {
            if (order["orderSn"].stringValue() == orderSn) return order;
        }
        // An empty value when the server has no order with that number.
        return {};
    }

    std::shared_ptr<QXSystemPayProxy> pay;
    std::shared_ptr<QXAlixPayProxy> alipayProxy;
    std::shared_ptr<QXWeChatProxy> weChatProxy;
    std::shared_ptr<qd::test::NavigationStandIn> navigation;
    std::vector<std::string> returnedURLs;
    std::deque<PayOutcome> outcomes;
    ui::Driver driver;
};

// Order, payment, return by URL, then "order/info": only after the server reports the order paid
// does the success alert show and the callback run once with the order number.
TEST_F(QXSystemPayProxyTest, AnAlipayPaymentIsAnnouncedOnceTheServerHasThePaidOrder) {
    auto& outcome = recorder();
    pay->handleAlixPayOrder(into(outcome), order(1));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"支付宝结果", "订单支付成功"}));
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    ASSERT_TRUE(outcome.orderSn);
    EXPECT_EQ(serverOrder(*outcome.orderSn)["payStatus"].integerValue(), 1);
    // The result came back through the application's URL routing, and the order was asked for.
    ASSERT_EQ(returnedURLs.size(), 1u);
    EXPECT_TRUE(returnedURLs[0].starts_with("alipayquorexdurel://safepay/?"));
    // The confirmation asks with the order number alone.
    EXPECT_EQ(lastRequest("order/info")["data"], fnd::Value(fnd::Dictionary{{"orderSn", *outcome.orderSn}}));
    EXPECT_EQ(lastRequest("pay/data")["data"], order(1));
}

// The WeChat request is built from the server's order: prepayId equals the order's prepayid,
// package is "Sign=WXPay" and the timestamp is positive.
TEST_F(QXSystemPayProxyTest, AWeChatPaymentSendsTheOrdersFieldsAndIsConfirmed) {
    auto& outcome = recorder();
    pay->handleWeChatPayOrder(into(outcome), order(2, kCourseItem));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"微信支付结果", "支付成功"}));
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    ASSERT_TRUE(outcome.orderSn);
    fnd::Value paid = serverOrder(*outcome.orderSn);
    EXPECT_EQ(paid["payStatus"].integerValue(), 1);
    auto sent = weChat().callsNamed("sendReq");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(fnd::Value(sent[0].arguments)["prepayId"], paid["prepayid"]);
    EXPECT_EQ(fnd::Value(sent[0].arguments)["package"], fnd::Value("Sign=WXPay"));
    EXPECT_GT(fnd::Value(sent[0].arguments)["timeStamp"].integerValue(), 0);
}

// Each failure shows its text and calls back once with false but with an order number, and the
// order stays unpaid on the server.
TEST_F(QXSystemPayProxyTest, ACancelOrAFailureIsShownAndReportedWithoutPaying) {
    struct Case {
        int payType;
        int code;
        std::pair<std::string, std::string> alert;
    };
    const Case cases[] = {
        {1, AlipayService::kUserCancel, {"支付宝结果", "用户中途取消"}},
        {1, 6002, {"支付宝结果", "网络连接出错"}},
        {2, WeChatService::kUserCancel, {"微信支付结果", "取消支付"}},
        {2, -5, {"微信支付结果", "微信版本不支持"}},
    };
    for (const auto& c : cases) {
        // The scripted code applies to the next payment of that service.
        if (c.payType == 1) alipay().scriptResultCode(c.code);
        else weChat().scriptResultCode(c.code);
        auto& outcome = recorder();
        if (c.payType == 1) pay->handleAlixPayOrder(into(outcome), order(1));
        else pay->handleWeChatPayOrder(into(outcome), order(2));
        EXPECT_EQ(takeAlert(), c.alert) << c.code;
        ASSERT_EQ(outcome.calls, 1) << c.code;
        EXPECT_FALSE(outcome.success);
        ASSERT_TRUE(outcome.orderSn);
        EXPECT_EQ(serverOrder(*outcome.orderSn)["payStatus"].integerValue(), 0);
    }
    // Neither failures nor cancels ask for confirmation or send a payment notice.
    EXPECT_EQ(server().requests("order/info").count(), 0u);
    EXPECT_EQ(server().requests("pay/notify").count(), 0u);
}

// The order is placed directly, so no payment is pending; a return claiming 9000 is checked with
// "order/info", the order is unpaid, and the in-progress text is shown instead of success.
TEST_F(QXSystemPayProxyTest, AForgedSafepayReturnIsNotTakenForAPayment) {
    // An order placed but never paid, and a URL from elsewhere claiming it was.
    auto placed = post("pay/data", order(1));
    const std::string signedOrder = placed->reply["data"]["aliPayData"].stringValue();
    ASSERT_FALSE(signedOrder.empty());
    fnd::Value forged(
        fnd::Dictionary{{"resultStatus", "9000"}, {"memo", ""}, {"result", signedOrder + "&success=\"true\""}});
    routeURL(AlipayService::returnURL("alipayquorexdurel", forged));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"支付宝结果", "正在处理中"}));
    EXPECT_EQ(server().requests("order/info").count(), 1u);
    auto orderSn = QXSystemPayProxy::orderNumberOfAlipayOrder(signedOrder);
    ASSERT_TRUE(orderSn);
    EXPECT_EQ(serverOrder(*orderSn)["payStatus"].integerValue(), 0);

    // A payment in progress is not told YES by a forged return either.
    alipay().setReturnRoute([](const std::string&, const std::string&) {});  // the real return never comes
    alipay().setPaymentNotice(nullptr);
    auto& outcome = recorder();
    pay->handleAlixPayOrder(into(outcome), order(1));
    // Waits until the service has produced its own result, so the payment is truly in progress.
    ASSERT_TRUE(waitFor([&] { return alipay().callsNamed("result").size() == 1; }));
    const std::string pending = fnd::Value(alipay().callsNamed("payOrder")[0].arguments)["orderString"].stringValue();
    routeURL(AlipayService::returnURL(
        "alipayquorexdurel",
        fnd::Dictionary{{"resultStatus", "9000"}, {"memo", ""}, {"result", pending + "&success=\"true\""}}));
    EXPECT_EQ(takeAlert().second, "正在处理中");
    // The callback ran once, with false.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
}

// Any application can open a "safepay" URL: a failure claimed while the
// candidate pays must not close the order to the real result that follows.
TEST_F(QXSystemPayProxyTest, AForgedCancelDoesNotHideTheRealPaymentThatFollows) {
    std::string realReturn;
    // The real return URL is captured here and delivered only after the forged cancel.
    alipay().setReturnRoute([&](const std::string& url, const std::string&) { realReturn = url; });
    auto& outcome = recorder();
    pay->handleAlixPayOrder(into(outcome), order(1));
    ASSERT_TRUE(waitFor([&] { return !realReturn.empty(); }));

    routeURL(AlipayService::returnURL("alipayquorexdurel",
                                      fnd::Dictionary{{"resultStatus", "6001"}, {"memo", ""}, {"result", ""}}));
    EXPECT_EQ(takeAlert().second, "用户中途取消");
    // The real result still confirms and pays the order, since the earlier cancel did not close
    // it.
    routeURL(realReturn);
    EXPECT_EQ(takeAlert().second, "订单支付成功");
    ASSERT_TRUE(outcome.orderSn);
    EXPECT_EQ(serverOrder(*outcome.orderSn)["payStatus"].integerValue(), 1);
}

// A second delivery by URL and by the pay call's completion adds no alert, no extra callback and
// no extra confirmation request.
TEST_F(QXSystemPayProxyTest, ASecondArrivalForASettledOrderShowsNothingNew) {
    auto& outcome = recorder();
    pay->handleAlixPayOrder(into(outcome), order(1));
    EXPECT_EQ(takeAlert().second, "订单支付成功");
    ASSERT_EQ(returnedURLs.size(), 1u);

    // The same return again, and the pay call's own completion with the same result.
    routeURL(returnedURLs[0]);
    fnd::Value memo;
    // The service turns the return URL into the same result dictionary its own completion would
    // pass.
    alipay().processOrderWithPaymentResult(returnedURLs[0], [&memo](const fnd::Value& result) { memo = result; });
    ASSERT_TRUE(memo.isDictionary());
    alipayProxy->handleResultMap(memo);
    EXPECT_TRUE(noAlertFor(1.5));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(server().requests("order/info").count(), 1u);
}

TEST_F(QXSystemPayProxyTest, AnOrderCancelledOnceCanStillBePaid) {
    auto placed = post("pay/data", order(1));
    const std::string signedOrder = placed->reply["data"]["aliPayData"].stringValue();
    ASSERT_FALSE(signedOrder.empty());
    std::vector<bool> results;
    // The cancel is scripted for the first attempt only; the second attempt with the same signed
    // order pays.
    alipay().scriptResultCode(AlipayService::kUserCancel);
    alipayProxy->handlePayData(signedOrder, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(takeAlert().second, "用户中途取消");
    alipayProxy->handlePayData(signedOrder, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(takeAlert().second, "订单支付成功");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(QXSystemPayProxyTest, AReturnWithNoPaymentPendingStillShowsAFailureAndCallsNothing) {
    fnd::Value cancelled(fnd::Dictionary{{"resultStatus", "6001"}, {"memo", ""}, {"result", ""}});
    // Still claimed as Alipay's and shown as a cancel, even with nothing pending.
    EXPECT_TRUE(alipayProxy->handleResultUrl(AlipayService::returnURL("alipayquorexdurel", cancelled)));
    EXPECT_EQ(takeAlert().second, "用户中途取消");
    // Other hosts are not Alipay's.
    EXPECT_FALSE(alipayProxy->handleResultUrl("alipayquorexdurel://elsewhere/?x"));
    EXPECT_FALSE(alipayProxy->handleResultUrl("not a url"));
}

// A second purchase of the same item is refused: the server's text appears as a toast, no payment
// starts, the payment callback never runs, and the caller hears false.
TEST_F(QXSystemPayProxyTest, RefusedOrdersShowTheServersTextAndStartNoPayment) {
    // Whether each order went to the payment application, as its caller hears it.
    std::vector<bool> paying;
    auto answered = [&paying](bool toPayment) { paying.push_back(toPayment); };
    // The item bought above is refused the second time.
    auto& first = recorder();
    pay->handleAlixPayOrder(into(first), order(1), answered);
    EXPECT_EQ(takeAlert().second, "订单支付成功");
    EXPECT_EQ(paying, std::vector<bool>{true});

    auto& again = recorder();
    pay->handleAlixPayOrder(into(again), order(1), answered);
    pay->handleWeChatPayOrder(into(again), order(2), answered);
    // Both refusals are awaited before checking, since their replies may come in either order.
    ASSERT_TRUE(waitFor([&] { return navigation->toastTexts().size() == 2; }));
    EXPECT_EQ(navigation->toastTexts(), (std::vector<std::string>{"[您已经购买过该商品]", "[您已经购买过该商品]"}));
    EXPECT_EQ(again.calls, 0);
    EXPECT_EQ(paying, (std::vector<bool>{true, false, false}));
    // Still the one payOrder from the first purchase.
    EXPECT_EQ(alipay().callsNamed("payOrder").size(), 1u);
    EXPECT_TRUE(weChat().callsNamed("sendReq").empty());
}

// Each dead "pay/data" reply shows its own toast; the union pay call sends no request, so only two
// reach "pay/data".
TEST_F(QXSystemPayProxyTest, TransportFailuresShowTheirToastsAndUnionPayDoesNothing) {
    server().setNextReplies("pay/data", {serverDown(), serverDown()});
    std::vector<bool> paying;
    auto answered = [&paying](bool toPayment) { paying.push_back(toPayment); };
    auto& outcome = recorder();
    pay->handleAlixPayOrder(into(outcome), order(1), answered);
    pay->handleWeChatPayOrder(into(outcome), order(2), answered);
    pay->handleUnionPayOrder(into(outcome), order(3));
    ASSERT_TRUE(waitFor([&] { return navigation->toastTexts().size() == 2; }));
    auto toasts = navigation->toastTexts();
    // Sorted because the two replies may come back in either order.
    std::sort(toasts.begin(), toasts.end());
    EXPECT_EQ(toasts, (std::vector<std::string>{"获取支付宝订单失败,请稍后重试!", "获微信订单失败,请稍后重试!"}));
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(paying, (std::vector<bool>{false, false})) << "each caller hears its order went to no payment";
    EXPECT_EQ(server().requests("pay/data").count(), 2u);
}

// Free orders and queries hand the whole reply to their callback; refusals come through the error
// road once handBack is set, while a transport failure calls nothing.
TEST_F(QXSystemPayProxyTest, FreeOrdersAndQueriesAnswerWithTheWholeReply) {
    std::vector<fnd::Value> replies;
    auto keep = [&](const fnd::Value& reply) { replies.push_back(reply); };
    pay->handleFreePayOrder(keep, fnd::Dictionary{{"items", kFreeItem}, {"platform", 2}});
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    // The free order comes back already paid, with payType 4.
    const fnd::Value freeOrder = replies[0]["data"]["order"];
    EXPECT_EQ(freeOrder["payStatus"].integerValue(), 1);
    EXPECT_EQ(freeOrder["payType"].integerValue(), 4);

    pay->queryOrderWithOrder(freeOrder["orderSn"].stringValue(), keep);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));
    EXPECT_TRUE(QXSystemPayProxy::isPaidOrderReply(replies[1]));

    // A paid item asked for free, and an unknown order, are refused (their
    // replies come back by the error road).
    errorRoad->handBack = true;
    pay->handleFreePayOrder(keep, fnd::Dictionary{{"items", kMockItem}, {"platform", 2}});
    ASSERT_TRUE(waitFor([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[2]["respDesc"], fnd::Value("该商品需要付费购买"));
    pay->queryOrderWithOrder("QX0000", keep);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 4; }));
    EXPECT_EQ(replies[3]["respCode"], fnd::Value("404"));
    EXPECT_FALSE(QXSystemPayProxy::isPaidOrderReply(replies[3]));

    // Transport failures are silent.
    server().setNextReplies("order/info", {serverDown()});
    pay->queryOrderWithOrder("QX0000", keep);
    // The result is ignored; this only bounds the wait for the third "order/info" request before
    // the count is checked.
    waitFor([&] { return server().requests("order/info").count() == 3; }, 5);
    drainMainQueue();
    EXPECT_EQ(replies.size(), 4u);
}

// The next login comes while a payment's request is out: its reply, dropped
// unread, says nothing (no toast, no alert) and the wait on it ends. The
// payment it was for is let go without a call, which ends what its caller
// kept in it; a free order or a query hears why nothing came. The next
// payment then goes through and is announced.
TEST_F(QXSystemPayProxyTest, RepliesOfAnEndedSessionEndThePaymentsWaitsWithoutAWord) {
    using NoReply = QXSystemPayProxy::NoReply;
    // What each row's callbacks recorded; outcome stays null for rows without a payment callback.
    struct Heard {
        std::vector<bool> paying;
        std::vector<NoReply> noReply;
        int replies = 0;
        std::weak_ptr<int> kept;  // what the caller kept in its payment's callback
        PayOutcome* outcome = nullptr;
    };
    struct Row {
        const char* name;
        const char* held;
        std::function<void(Heard&)> send;
        std::vector<bool> paying;
        std::vector<NoReply> noReply;
    };
    auto paying = [](Heard& heard) { return [&heard](bool toPayment) { heard.paying.push_back(toPayment); }; };
    // The callback captures kept, so heard.kept expires only once the proxy has dropped that
    // callback.
    auto payment = [this](Heard& heard) {
        auto kept = std::make_shared<int>(1);
        heard.kept = kept;
        heard.outcome = &recorder();
        return [kept, record = into(*heard.outcome)](const std::optional<std::string>& orderSn, bool success) {
            record(orderSn, success);
        };
    };
    auto keep = [](Heard& heard) { return [&heard](const fnd::Value&) { ++heard.replies; }; };
    auto noReply = [](Heard& heard) { return [&heard](NoReply why) { heard.noReply.push_back(why); }; };
    // The WeChat row is held at its confirmation, so its payment went through; it buys the course
    // item so the mock item is still unbought for the payment at the end.
    const Row rows[] = {
        {"the order",
         "pay/data",
         [&](Heard& heard) { pay->handleAlixPayOrder(payment(heard), order(1), paying(heard)); },
         {false},
         {}},
        {"the payment's confirmation",
         "order/info",
         [&](Heard& heard) { pay->handleWeChatPayOrder(payment(heard), order(2, kCourseItem), paying(heard)); },
         {true},
         {}},
        {"a free order",
         "order/free",
         [&](Heard& heard) {
             pay->handleFreePayOrder(keep(heard), fnd::Dictionary{{"items", kFreeItem}, {"platform", 2}},
                                     noReply(heard));
         },
         {},
         {NoReply::SessionEnded}},
        {"a query",
         "order/info",
         [&](Heard& heard) { pay->queryOrderWithOrder("QX0000", keep(heard), noReply(heard)); },
         {},
         {NoReply::SessionEnded}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Heard heard;
        // Counting from the current total lets each row wait for its own request.
        const std::size_t asked = server().requests(row.held).count();
        // Holds the next reply on the row's path until releaseHeld, so the login below falls while
        // the request is out.
        qd::test::holdNextReplies(server(), row.held, {qd::test::SampleReply::slow(0)});
        row.send(heard);
        // The session changes only after the server has the request, so the reply belongs to the
        // old session.
        ASSERT_TRUE(serverReaches([&] { return server().requests(row.held).count() == asked + 1; }));
        logInAgain();
        ASSERT_EQ(qd::test::releaseHeld(server(), row.held), 1);
        // Network idle, a drained main queue and one driver step give any late toast, alert or
        // callback a chance to show before the checks.
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_EQ(heard.paying, row.paying);
        EXPECT_EQ(heard.noReply, row.noReply);
        EXPECT_EQ(heard.replies, 0);
        if (heard.outcome) {
            EXPECT_EQ(heard.outcome->calls, 0) << "nothing said of the payment";
            EXPECT_TRUE(heard.kept.expired()) << "the payment was not let go";
        }
        EXPECT_TRUE(navigation->toastTexts().empty());
        EXPECT_TRUE(driver.viewsOfClass<ui::AlertView>().empty());
    }

    // After the dropped replies, a new payment goes through from start to alert.
    auto& next = recorder();
    pay->handleAlixPayOrder(into(next), order(1));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"支付宝结果", "订单支付成功"}));
    EXPECT_EQ(next.calls, 1);
    EXPECT_TRUE(next.success);
}

}  // namespace
