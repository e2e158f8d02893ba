// A sign-up while its order is on its way, over the sample server (its
// answer held) and the payment stand-ins: "报名中..." shows until the order
// is answered, and a second tap on the form sends nothing and opens no
// second payment; an order that reached no payment, or a payment cancelled
// or failed, lets the next try order once; a free order (or the kept one
// asked for again) that nothing answered is said; a paid order whose check
// was refused (a logout while it was out) or went unanswered is no verdict.
#include <gtest/gtest.h>

#include <algorithm>

#include "mocks/QXMocksMainTabViewController.h"
#include "platform/ui/StatusHUD.h"
#include "tests/mocks/detail/SignUpFixture.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

// Further paid mocks the demo account has not signed up for.
constexpr long long kOtherPaidMock = 2027007;  // ￥19.90, four days away
constexpr long long kOpenPaidMock = 2027003;   // ￥19.90, open now

class SignUpInFlightTest : public SignUpFixture {
protected:
    std::shared_ptr<QXOnlineSiguUpViewController> openForm(long long mockId) {
        auto details = openDetails(mockOf(mockId));
        if (!details || !driver.tap(details->_mpActionBtn)) return nullptr;
        if (!runUntil([&] { return form() != nullptr; })) return nullptr;
        return form();
    }
    // The form's payment choice (its button's tag) and the phone, then the confirmation tapped `taps` times.
    void confirm(const std::shared_ptr<QXOnlineSiguUpViewController>& screen, long wayTag, int taps) {
        auto way = std::dynamic_pointer_cast<ui::Button>(screen->_mpPayModeView->viewWithTag(wayTag));
        ASSERT_TRUE(way);
        ASSERT_TRUE(driver.tap(way));
        screen->_mpPhoneNumberTF->setText("13912345678");
        for (int tap = 0; tap < taps; ++tap) ASSERT_TRUE(driver.tap(screen->_mpConfirmBtn));
    }
    std::size_t payments(long wayTag) {
        return wayTag == QXOnlineSiguUpViewController::kAlipayTag ? alipay().callsNamed("payOrder").size()
                                                                  : weChat().callsNamed("sendReq").size();
    }
    // The sample server's orders of the mock: their payStatus, oldest first.
    std::vector<long long> ordersOf(long long mockId) {
        std::vector<long long> paid;
        const fnd::Value orders = server().state()["handlers"]["orders"]["orders"];
        for (const auto& order : orders.array())
            if (order["itemIds"].at(0).integerValue() == mockId) paid.push_back(order["payStatus"].integerValue());
        return paid;
    }
};

TEST_F(SignUpInFlightTest, ASecondConfirmationWhileThePaidOrderIsOutSendsNothing) {
    logIn();
    const struct {
        const char* way;
        long tag;
        long long mock;
        std::pair<std::string, std::string> result;
    } cases[] = {
        {"WeChat", QXOnlineSiguUpViewController::kWeChatTag, kPaidMock, {"微信支付结果", "支付成功"}},
        {"Alipay", QXOnlineSiguUpViewController::kAlipayTag, kOtherPaidMock, {"支付宝结果", "订单支付成功"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const std::size_t placed = requestCount("pay/data");
        holdNextReplies(server(), "pay/data", {SampleReply::slow(0)});
        auto screen = openForm(c.mock);
        ASSERT_TRUE(screen);
        confirm(screen, c.tag, 2);
        ASSERT_TRUE(serverReaches([&] { return requestCount("pay/data") == placed + 1; }));
        EXPECT_TRUE(payMediator()->orderOnItsWay(c.mock));
        EXPECT_EQ(ServerRequest::inFlight(), 1) << "the second tap sent nothing";
        EXPECT_EQ(ui::StatusHUD::currentStatus(), QXMocksPayMediator::kSigningUp);

        ASSERT_EQ(releaseHeld(server(), "pay/data"), 1);
        ASSERT_TRUE(waitFor([&] { return payments(c.tag) > 0; }));
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "gone as the payment application opens";
        EXPECT_EQ(takeAlert(), c.result);
        auto panel = panelOnceAnswered(screen);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_FALSE(payMediator()->orderOnItsWay(c.mock));
        EXPECT_EQ(requestCount("pay/data"), placed + 1);
        EXPECT_EQ(payments(c.tag), 1u) << "one payment application opened";
        EXPECT_EQ(ordersOf(c.mock), std::vector<long long>{1});
        EXPECT_FALSE(alertShown()) << "no second payment asked for";
    }
}

// Whatever ends a try short of a paid order gives the sign-up back: the next
// try (its confirmation tapped twice again) orders once more, and pays.
TEST_F(SignUpInFlightTest, AnOrderThatReachedNoPaymentOrWasNotPaidLetsTheNextTryOrderOnce) {
    logIn();
    auto mainScreen = std::make_shared<QXMocksMainTabViewController>();
    navigation()->pushViewController(mainScreen, false);
    driver.settle();
    const struct {
        const char* what;
        long tag;
        long long mock;
        std::optional<SampleReply> order;  // the first order's reply, when not the server's own
        int resultCode;                    // the payment application's, when it opens
        std::vector<std::string> said;     // toasts or alert texts, topmost alert first
    } cases[] = {
        {"WeChat order unanswered",
         QXOnlineSiguUpViewController::kWeChatTag,
         kPaidMock,
         serverDown(),
         0,
         {"获微信订单失败,请稍后重试!"}},
        {"WeChat payment cancelled",
         QXOnlineSiguUpViewController::kWeChatTag,
         kOtherPaidMock,
         std::nullopt,
         services::WeChatService::kUserCancel,
         {"未支付", "取消支付"}},
        {"Alipay payment failed",
         QXOnlineSiguUpViewController::kAlipayTag,
         kOpenPaidMock,
         std::nullopt,
         4000,
         {"未支付", "订单支付失败"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t placed = requestCount("pay/data");
        if (c.order) server().setNextReply("pay/data", *c.order);
        if (!c.order && c.tag == QXOnlineSiguUpViewController::kAlipayTag) alipay().scriptResultCode(c.resultCode);
        if (!c.order && c.tag == QXOnlineSiguUpViewController::kWeChatTag) weChat().scriptResultCode(c.resultCode);
        auto screen = openForm(c.mock);
        ASSERT_TRUE(screen);
        confirm(screen, c.tag, 1);
        if (c.order) {
            ASSERT_TRUE(waitFor([&] { return shows(c.said[0]); }));
            EXPECT_FALSE(ui::StatusHUD::isVisible());
        } else {
            ASSERT_TRUE(runUntil([&] { return driver.viewsOfClass<ui::AlertView>().size() == 2; }));
            for (const auto& text : c.said) EXPECT_EQ(takeAlert().second, text);
            EXPECT_TRUE(runUntil([&] { return top() == mainScreen; })) << "back to the mock main screen";
        }
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_FALSE(payMediator()->orderOnItsWay(c.mock));

        holdNextReplies(server(), "pay/data", {SampleReply::slow(0)});
        screen = top() == screen ? screen : openForm(c.mock);
        ASSERT_TRUE(screen);
        confirm(screen, c.tag, 2);
        ASSERT_TRUE(serverReaches([&] { return requestCount("pay/data") == placed + 2; }));
        ASSERT_EQ(releaseHeld(server(), "pay/data"), 1);
        EXPECT_EQ(takeAlert().first, c.tag == QXOnlineSiguUpViewController::kAlipayTag ? "支付宝结果" : "微信支付结果");
        ASSERT_TRUE(panelOnceAnswered(screen));
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_EQ(requestCount("pay/data"), placed + 2) << "one order for each try";
        const std::vector<long long> orders = ordersOf(c.mock);
        ASSERT_FALSE(orders.empty());
        EXPECT_EQ(orders.back(), 1) << "the last try's order paid";
        EXPECT_EQ(std::count(orders.begin(), orders.end(), 1), 1) << "one paid";
        navigation()->popToViewController(mainScreen, false);
        driver.settle();
    }
}

// A second mock's sign-up while the first's paid order is out is refused in
// words: a payment application's answer need not name its order, so two
// payments out at once could each be taken for the other. The one form,
// showing the second mock by then, hears nothing of the first mock's
// outcome; its own sign-up then orders once and pays.
TEST_F(SignUpInFlightTest, AnotherMocksSignUpWhileAPaidOrderIsOutIsRefusedAndItsFormHearsOnlyItsOwnOutcome) {
    logIn();
    holdNextReplies(server(), "pay/data", {SampleReply::slow(0)});
    auto screen = openForm(kPaidMock);
    ASSERT_TRUE(screen);
    confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
    ASSERT_TRUE(serverReaches([&] { return requestCount("pay/data") == 1; }));

    navigation()->popViewControllerAnimated(false);
    navigation()->popViewControllerAnimated(false);
    driver.settle();
    auto other = openForm(kOtherPaidMock);
    ASSERT_EQ(other, screen) << "the one form, given the next mock";
    confirm(other, QXOnlineSiguUpViewController::kWeChatTag, 1);
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), QXMocksPayMediator::kOrderOnItsWay);
    EXPECT_EQ(ServerRequest::inFlight(), 1) << "no second order";
    EXPECT_FALSE(payMediator()->orderOnItsWay(kOtherPaidMock));

    ASSERT_EQ(releaseHeld(server(), "pay/data"), 1);
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"微信支付结果", "支付成功"}));
    ASSERT_TRUE(runUntil([&] { return ordersOf(kPaidMock) == std::vector<long long>{1}; }));
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_FALSE(payMediator()->paymentOnItsWay());
    EXPECT_TRUE(!other->_mpResultView || other->_mpResultView->isHidden())
        << "the first mock's payment is no outcome of the mock on show";

    confirm(other, QXOnlineSiguUpViewController::kWeChatTag, 1);
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"微信支付结果", "支付成功"}));
    auto panel = panelOnceAnswered(other);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("pay/data"), 2u);
    EXPECT_EQ(ordersOf(kOtherPaidMock), std::vector<long long>{1});
}

// A payment whose callback is let go without a call (another payment
// replaced it before the payment application answered) ends its order's
// way: the mock is not left "on its way" for the rest of the run.
TEST_F(SignUpInFlightTest, APaymentLetGoWithoutAnAnswerEndsItsOrdersWay) {
    logIn();
    std::vector<std::function<void(services::PaymentChoice)>> unanswered;
    weChat().setAnswerer([&unanswered](const std::string&, std::function<void(services::PaymentChoice)> answer) {
        unanswered.push_back(std::move(answer));
    });
    auto screen = openForm(kPaidMock);
    ASSERT_TRUE(screen);
    confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
    ASSERT_TRUE(runUntil([&] { return unanswered.size() == 1; }));
    EXPECT_TRUE(payMediator()->orderOnItsWay(kPaidMock));
    EXPECT_TRUE(payMediator()->paymentOnItsWay());

    weChatProxy->handlePayData(fnd::Value(fnd::Dictionary{{"orderSn", "elsewhere"}}), nullptr);
    EXPECT_FALSE(payMediator()->orderOnItsWay(kPaidMock));
    EXPECT_FALSE(payMediator()->paymentOnItsWay());
    ASSERT_TRUE(runUntil([&] { return unanswered.size() == 2; }));
    unanswered.clear();
}

TEST_F(SignUpInFlightTest, AFreeSignUpShowsItIsOnItsWayAndSaysAnOrderNothingAnswered) {
    logIn();
    auto mainScreen = std::make_shared<QXMocksMainTabViewController>();
    navigation()->pushViewController(mainScreen, false);
    driver.settle();
    holdNextReplies(server(), "order/free", {serverDown()});
    auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
    auto screen = openForm(kFreeMock);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(serverReaches([&] { return requestCount("order/free") == 1; }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), QXMocksPayMediator::kSigningUp);
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    // 免费报名 while the order is out: nothing more.
    ASSERT_TRUE(driver.tap(screen->_mpConfirmBtn));
    EXPECT_EQ(ServerRequest::inFlight(), 1);
    EXPECT_TRUE(outcomes->sent.empty());

    ASSERT_EQ(releaseHeld(server(), "order/free"), 1);
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"系统提示", QXMocksPayMediator::kFreeOrderUnanswered}));
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    ASSERT_EQ(outcomes->sent.size(), 1u);
    EXPECT_EQ(outcomes->sent[0].name, kPayOrderFailureNotification);
    EXPECT_EQ(outcomes->sent[0].body, fnd::Value("13800138000"));
    EXPECT_EQ(outcomes->sent[0].type, std::to_string(kFreeMock));
    EXPECT_TRUE(runUntil([&] { return top() == mainScreen; })) << "back to the mock main screen, as after a refusal";
    EXPECT_EQ(requestCount("order/free"), 1u);

    // Another try signs up, once.
    screen = openForm(kFreeMock);
    ASSERT_TRUE(screen);
    auto panel = panelOnceAnswered(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    EXPECT_EQ(requestCount("order/free"), 2u);
    EXPECT_EQ(ordersOf(kFreeMock), std::vector<long long>{1});

    // 免费报名 now asks for the order kept; nothing answering that is said too.
    server().setNextReply("order/info", serverDown());
    panel->setHidden(true);
    ASSERT_TRUE(driver.tap(screen->_mpConfirmBtn));
    ASSERT_TRUE(waitFor([&] { return shows("获取订单返回结果失败"); }));
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    EXPECT_FALSE(payMediator()->orderOnItsWay(kFreeMock));
    EXPECT_EQ(requestCount("order/free"), 2u);
}

// The candidate logs out (个人中心 › 退出登录) while the payment application
// is open, and pays there: the order's checks are then refused for the
// session. That says nothing of the order, which is paid: no outcome goes to
// the list or the form, "未支付" is not said, the alert says where to look,
// and after the next login the detail tells the truth.
TEST_F(SignUpInFlightTest, AnOrderCheckRefusedAfterALogoutIsNoVerdictAndTheDetailTellsAfterTheNextLogin) {
    logIn();
    std::function<void(services::PaymentChoice)> sheet;
    weChat().setAnswerer([&sheet](const std::string&, std::function<void(services::PaymentChoice)> answer) {
        sheet = std::move(answer);
    });
    auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
    auto screen = openForm(kPaidMock);
    ASSERT_TRUE(screen);
    confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
    ASSERT_TRUE(runUntil([&] { return sheet != nullptr; }));
    WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification");
    driver.settle();

    std::exchange(sheet, nullptr)(services::PaymentChoice::Pay);
    // The payment's settlement asks first, then the sign-up's own check.
    ASSERT_TRUE(serverReaches([&] { return requestCount("order/info") == 2; }));
    ASSERT_TRUE(waitFor([&] { return networkIdle() && !payMediator()->orderOnItsWay(kPaidMock); }));
    driver.settle();
    std::vector<std::pair<std::string, std::string>> said;
    while (alertShown()) said.push_back(takeAlert());
    EXPECT_NE(std::find(said.begin(), said.end(),
                        std::pair<std::string, std::string>{"系统提示", QXMocksOrderOutcome::kNotKnownTillLogin}),
              said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), std::pair<std::string, std::string>{"系统提示", "你还未登录"}),
              said.end())
        << "the session's own alert still says why";
    for (const auto& [title, message] : said) EXPECT_NE(message, "未支付");
    EXPECT_TRUE(outcomes->sent.empty()) << "nothing goes back to the list or the form";
    EXPECT_FALSE(payMediator()->paymentOnItsWay());
    EXPECT_EQ(ordersOf(kPaidMock), std::vector<long long>{1}) << "the order was paid all along";

    logIn();
    auto details = openDetails(mockOf(kPaidMock));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->_mpActionBtn->currentTitle(), "等待考试");
}

// An order check refused for any reason, or left without a reply, leaves the
// outcome open in words (the session's refusal asks for a login first),
// sends no outcome, and frees the mock: the next sign-up orders again, and
// the server then says the mock is bought.
TEST_F(SignUpInFlightTest, AnOrderCheckRefusedOrUnansweredIsNoVerdictAndFreesTheMock) {
    logIn();
    const struct {
        const char* what;
        long long mock;
        SampleReply check;  // the sign-up's check; the payment's settlement is answered by the server
        const char* said;
    } cases[] = {
        {"logged in elsewhere", kPaidMock,
         SampleReply::withBody(fnd::Dictionary{{"respCode", "958"}, {"respDesc", "账号已在其他设备登录"}}),
         QXMocksOrderOutcome::kNotKnownTillLogin},
        {"refused otherwise", kOtherPaidMock,
         SampleReply::withBody(fnd::Dictionary{{"respCode", "404"}, {"respDesc", "订单不存在"}}),
         QXMocksOrderOutcome::kNotKnownYet},
        {"unanswered", kOpenPaidMock, serverDown(), QXMocksOrderOutcome::kNotKnownYet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t placed = requestCount("pay/data");
        server().setNextReplies("order/info", {SampleReply::slow(0), c.check});
        auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
        auto screen = openForm(c.mock);
        ASSERT_TRUE(screen);
        confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
        ASSERT_TRUE(waitFor([&] { return networkIdle() && !payMediator()->orderOnItsWay(c.mock); }));
        driver.settle();
        std::vector<std::pair<std::string, std::string>> said;
        while (alertShown()) said.push_back(takeAlert());
        EXPECT_NE(std::find(said.begin(), said.end(), std::pair<std::string, std::string>{"微信支付结果", "支付成功"}),
                  said.end());
        EXPECT_NE(std::find(said.begin(), said.end(), std::pair<std::string, std::string>{"系统提示", c.said}),
                  said.end());
        for (const auto& [title, message] : said) EXPECT_NE(message, "未支付");
        EXPECT_TRUE(outcomes->sent.empty());
        EXPECT_FALSE(payMediator()->paymentOnItsWay());

        WQClient::getInstance()->sendNotification(
            kGotoMocksPayNotification,
            QXMocksOrderRequest::body("13912345678", QXMocksOrderRequest::WeChat, mockOf(c.mock)));
        ASSERT_TRUE(waitFor([&] { return shows(QXSystemPayProxy::kAlreadyBought); }));
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_EQ(requestCount("pay/data"), placed + 2) << "another sign-up ordered";
        EXPECT_EQ(ordersOf(c.mock), std::vector<long long>{1});
        navigation()->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// The next login (重新登录, its screen over the form) comes while a
// sign-up's request is out (the order, the payment's check of it, the
// sign-up's own check, a free order): its reply,
// dropped unread, ends the order's way and "报名中..." without a word. No
// outcome goes out, no alert shows, the form stays, and the next sign-up of
// the mock orders at once.
TEST_F(SignUpInFlightTest, ARequestOfAnEndedSessionEndsTheSignUpQuietlyAndTheNextOneOrders) {
    logIn();
    const struct {
        const char* name;
        long long mock;
        const char* path;  // the request out as the session ends
        int before;        // its replies that answer first (the payment's check before the sign-up's)
        const char* order;
    } rows[] = {
        {"the paid order", kPaidMock, "pay/data", 0, "pay/data"},
        {"the payment's check", kOtherPaidMock, "order/info", 0, "pay/data"},
        {"the sign-up's own check", kOpenPaidMock, "order/info", 1, "pay/data"},
        {"the free order", kFreeMock, "order/free", 0, "order/free"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool free = row.mock == kFreeMock;
        const std::size_t asked = requestCount(row.path) + row.before + 1;
        fnd::Dictionary held = SampleReply::slow(0).toValue().dictionary();
        held.set("held", true);
        fnd::Array replies(static_cast<std::size_t>(row.before), SampleReply::slow(0).toValue());
        replies.emplace_back(std::move(held));
        server().control("POST", "reply", fnd::Dictionary{{"path", row.path}, {"replies", std::move(replies)}});
        auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
        auto screen = openForm(row.mock);
        ASSERT_TRUE(screen);
        if (!free) confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked; }));
        driver.settle();
        // What was said before the session ended (the payment application's result) is answered.
        while (alertShown()) takeAlert();

        // The login screen over the form, its login, and back.
        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.settle();
        logIn();
        ASSERT_EQ(releaseHeld(server(), row.path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        navigation()->popViewControllerAnimated(false);
        driver.settle();
        EXPECT_FALSE(payMediator()->orderOnItsWay(row.mock));
        EXPECT_FALSE(payMediator()->paymentOnItsWay());
        EXPECT_NE(ui::StatusHUD::currentStatus(), QXMocksPayMediator::kSigningUp);
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(alertShown());
        EXPECT_TRUE(outcomes->sent.empty());
        EXPECT_EQ(top(), screen) << "the form stays";
        EXPECT_TRUE(!screen->_mpResultView || screen->_mpResultView->isHidden());

        const std::size_t ordered = requestCount(row.order);
        if (free) ASSERT_TRUE(driver.tap(screen->_mpConfirmBtn));
        else confirm(screen, QXOnlineSiguUpViewController::kWeChatTag, 1);
        EXPECT_TRUE(serverReaches([&] { return requestCount(row.order) == ordered + 1; }, 5)) << "the next one orders";
        ASSERT_TRUE(waitFor(networkIdle));
        driver.settle();
        while (alertShown()) takeAlert();
        navigation()->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

}  // namespace
}  // namespace qd::test
