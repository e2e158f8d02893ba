// The roads of a mock sign-up over the sample server and the payment
// stand-ins: the details, the form with its phone check, a payment by
// WeChat and by Alipay, a payment that fails (and the way back to the mock
// main screen), the free sign-up with and without a bound phone (one order
// either way), UnionPay sending nothing, the outcome table and its order of
// notification and alert, the kept order and its query, the panel's bind
// and pay-again buttons, the results of a mock sat, and the share
// sheet of the detail. With QD_RENDER_SNAPSHOTS=<folder> the screens are
// left there to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/QXUMSocialProxy.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/QXMocksNotifications.h"
#include "platform/render/Snapshot.h"
#include "platform/services/ShareService.h"
#include "tests/mocks/detail/SignUpFixture.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

class SignUpRoadsTest : public SignUpFixture {
protected:
    // Settles first so the written image shows the screen after pending layout and animation;
    // without the environment variable the call only settles.
    void snapshot(const std::string& name) {
        driver.settle();
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("signup-" + name + ".png"));
    }
    // Taps the action button, then runs the loop until the fixture's form() is non-null and
    // returns it, or returns nullptr if runUntil gives up; a failed tap is recorded by EXPECT but
    // the wait still runs.
    std::shared_ptr<QXOnlineSiguUpViewController> tapSignUp(
        const std::shared_ptr<QXOnlineMockDetailsViewController>& details) {
        EXPECT_TRUE(driver.tap(details->_mpActionBtn));
        if (!runUntil([&] { return form() != nullptr; })) return nullptr;
        return form();
    }
    // Used to tell the button's states apart, such as the sign-up, waiting and results titles the
    // tests compare.
    std::string buttonTitle(const std::shared_ptr<QXOnlineMockDetailsViewController>& details) const {
        return details->_mpActionBtn->currentTitle();
    }
    // Counts every request the sample server has logged for the path since the fixture began, so
    // tests compare absolute counts or a count taken before the step.
    std::size_t orders(const char* path) { return server().requests(path).count(); }
};

TEST_F(SignUpRoadsTest, APaidMockByWeChatAfterAWrongPhoneShowsThePaidPanel) {
    logIn();
    auto mock = mockOf(kPaidMock);
    auto details = openDetails(mock);
    ASSERT_TRUE(details);
    EXPECT_TRUE(shows("￥14.90"));
    EXPECT_TRUE(shows("出卷人：" + mock->author.stringValue()));
    EXPECT_EQ(buttonTitle(details), "立即报名");
    snapshot("details");
    // Attached before the form opens so it catches the single outcome notification this payment
    // produces.
    auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});

    auto screen = tapSignUp(details);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shows("¥14.90"));
    EXPECT_FALSE(screen->_mpPayModeView->isHidden());
    EXPECT_EQ(screen->mPayMode, 2u) << "WeChat is chosen each time the form shows";
    // Eight digits, then eleven digits starting with 12: both break the phone rule, so the error
    // text shows and no pay/data request goes out.
    confirmWithPhone("16612345");
    EXPECT_TRUE(shows(QXOnlineSiguUpViewController::kWrongPhone));
    confirmWithPhone("12812345678");
    EXPECT_TRUE(shows(QXOnlineSiguUpViewController::kWrongPhone));
    EXPECT_EQ(orders("pay/data"), 0u) << "nothing sent for a wrong phone";
    snapshot("form");

    confirmWithPhone("16612345678");
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"微信支付结果", "支付成功"}));
    auto panel = panelOnceAnswered(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_EQ(panel->_mpPehoneNumberFiled->text(), "16612345678");
    EXPECT_TRUE(panel->_mpOneViewBindBtn->isHidden()) << "the demo account has a phone bound";
    snapshot("paid-panel");
    // The order body carries payType 2 from the form's mPayMode, the confirmed phone as contact,
    // and the mock id as the first item's itemId.
    const fnd::Value order = lastRequest("pay/data")["data"];
    EXPECT_EQ(order["payType"].integerValue(), 2);
    EXPECT_EQ(order["contact"].stringValue(), "16612345678");
    EXPECT_EQ(order["items"].at(0)["itemId"].integerValue(), kPaidMock);
    ASSERT_EQ(outcomes->sent.size(), 1u);
    EXPECT_EQ(outcomes->sent[0].name, kPayOrderSuccessNotification);
    EXPECT_EQ(outcomes->sent[0].body, fnd::Value("16612345678"));
    // The success notification carries the contact phone as its body and the mock id as a decimal
    // string in its type.
    EXPECT_EQ(outcomes->sent[0].type, std::to_string(kPaidMock));
    EXPECT_FALSE(alertShown()) << "a success shows no alert of its own";
    EXPECT_EQ(top(), screen) << "the form stays on top";

    // The kept detail, shown for another mock while the payment is fresh,
    // does not take it for signed up; the mock paid for is.
    auto other = mockOf(2027007);
    // openDetails returns the same controller for both mocks, so the button state after payment
    // depends on which mock is shown, not on the controller instance.
    EXPECT_EQ(openDetails(other), details);
    EXPECT_EQ(buttonTitle(details), "立即报名");
    EXPECT_EQ(openDetails(mock), details);
    EXPECT_EQ(buttonTitle(details), "等待考试");
    EXPECT_FALSE(details->_mpActionBtn->isEnabled());
    EXPECT_TRUE(details->_mpExamPriceLabel->isHidden());
    snapshot("details-signed-up");
    // The server signs the user up: the list says so.
    EXPECT_EQ(mockOf(kPaidMock)->buyerStatus, 1);
}

TEST_F(SignUpRoadsTest, TheContactPhoneFollowsTheOneMobileRule) {
    logIn();
    auto screen = tapSignUp(openDetails(mockOf(kPaidMock)));
    ASSERT_TRUE(screen);
    // Accepted numbers have eleven digits, a leading 1 and a second digit from 3 to 9; a second
    // digit of 2, ten or twelve digits, a letter or a leading space is rejected.
    const std::pair<const char*, bool> cases[] = {
        {"13912345678", true}, {"14912345678", true},   {"15912345678", true},  {"16912345678", true},
        {"17912345678", true}, {"18912345678", true},   {"19912345678", true},  {"12912345678", false},
        {"1391234567", false}, {"139123456789", false}, {"1391234567a", false}, {" 13912345678", false},
    };
    for (const auto& [phone, accepted] : cases) {
        SCOPED_TRACE(phone);
        // Clearing before each case makes an empty result mean this case was rejected, not a value
        // left over from the previous accepted one.
        screen->mPhoneNumberStr.clear();
        screen->_mpPhoneNumberTF->setText(phone);
        // Calls the end-of-editing handler directly, since that is where the form copies an
        // accepted phone into mPhoneNumberStr.
        screen->textFieldDidEndEditing(screen->_mpPhoneNumberTF);
        EXPECT_EQ(screen->mPhoneNumberStr, accepted ? phone : "");
    }
}

TEST_F(SignUpRoadsTest, APaidMockByAlipay) {
    logIn();
    auto screen = tapSignUp(openDetails(mockOf(kPaidMock)));
    ASSERT_TRUE(screen);
    // The Alipay choice is found by its tag inside the pay-mode view; selecting it sets mPayMode
    // to 1, which becomes the order's payType.
    auto alipayChoice = std::dynamic_pointer_cast<ui::Button>(
        screen->_mpPayModeView->viewWithTag(QXOnlineSiguUpViewController::kAlipayTag));
    ASSERT_TRUE(alipayChoice);
    ASSERT_TRUE(driver.tap(alipayChoice));
    EXPECT_TRUE(alipayChoice->isSelected());
    EXPECT_EQ(screen->mPayMode, 1u);
    confirmWithPhone("13912345678");
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"支付宝结果", "订单支付成功"}));
    auto panel = panelOnceAnswered(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_EQ(lastRequest("pay/data")["data"]["payType"].integerValue(), 1);
    EXPECT_EQ(alipay().callsNamed("payOrder").size(), 1u);
}

TEST_F(SignUpRoadsTest, AFailedPaymentAnnouncesBeforeItsAlertAndLeadsBackToTheMockMainScreen) {
    logIn();
    // Pushing the mock main screen first gives the failure a screen below the details and the form
    // to return to.
    auto mainScreen = std::make_shared<QXMocksMainTabViewController>();
    navigation()->pushViewController(mainScreen, false);
    driver.settle();
    auto screen = tapSignUp(openDetails(mockOf(kPaidMock)));
    ASSERT_TRUE(screen);
    // Whether the outcome's alert was up when the outcome was announced.
    std::vector<bool> alertUpAtOutcome;
    // Records, as each failure notification arrives, whether an alert with the outcome alert's
    // title is already up.
    auto listener = std::make_shared<EasyMediator>("outcome");
    listener->startUpListen(
        [&](const mvc::Notification&) {
            bool up = false;
            for (const auto& alert : driver.viewsOfClass<ui::AlertView>()) up = up || alert->title == "系统提示";
            alertUpAtOutcome.push_back(up);
        },
        {kPayOrderFailureNotification});
    weChat().scriptResultCode(-1);
    confirmWithPhone("13912345678");
    // The payment application's word, then the server's outcome over it.
    ASSERT_TRUE(runUntil([&] { return driver.viewsOfClass<ui::AlertView>().size() == 2; }));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"系统提示", "未支付"}));
    EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"微信支付结果", "支付出错"}));
    listener->shutDown();
    // A single false means the failure was announced exactly once, before its alert was shown.
    EXPECT_EQ(alertUpAtOutcome, std::vector<bool>{false});
    EXPECT_TRUE(runUntil([&] { return top() == mainScreen; })) << "back to the mock main screen";
    // A failed payment leaves the mock unbought in the server's list.
    EXPECT_EQ(mockOf(kPaidMock)->buyerStatus, 0);
}

TEST_F(SignUpRoadsTest, AFreeMockWithABoundPhoneIsOrderedOnceAtOnce) {
    logIn();
    auto details = openDetails(mockOf(kFreeMock));
    ASSERT_TRUE(details);
    EXPECT_TRUE(shows("免费"));
    auto screen = tapSignUp(details);
    ASSERT_TRUE(screen);
    // A free mock hides the pay-mode choice, and the panel answers without any confirmWithPhone,
    // yet one order/free request is logged.
    EXPECT_TRUE(screen->_mpPayModeView->isHidden());
    auto panel = panelOnceAnswered(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_EQ(panel->_mpPehoneNumberFiled->text(), "13800138000") << "the bound phone is the order's contact";
    EXPECT_TRUE(panel->_mpOneViewBindBtn->isHidden());
    EXPECT_EQ(orders("order/free"), 1u);
    // Passes when data is not a dictionary at all, or is one without a contact key.
    EXPECT_FALSE(server().requests("order/free").at(0)["data"].isDictionary() &&
                 server().requests("order/free").at(0)["data"].dictionary().contains("contact"))
        << "a free order sends only its item and platform";
    snapshot("free-panel");

    // The form's confirmation asks for the order placed, never places a second one.
    panel->setHidden(true);
    confirmWithPhone("13800138000");
    ASSERT_TRUE(runUntil([&] { return !panel->isHidden(); }));
    // order/free stays at one while order/info reaches one: the confirmation queries the kept
    // order rather than placing another.
    EXPECT_EQ(orders("order/free"), 1u);
    EXPECT_EQ(orders("order/info"), 1u);
    EXPECT_EQ(mockOf(kFreeMock)->buyerStatus, 1);
}

TEST_F(SignUpRoadsTest, AFreeMockWithoutAPhoneOrdersOnlyOnceThePhoneIsBound) {
    logInWithoutPhone();
    // Catches the hand-over to the bind-phone screen, whose body carries the pending order's
    // payType and model.
    auto handOver = FacadeRecorder::listening({kPushToUserUserBindTelphoneNumberVcNotification});
    auto details = openDetails(mockOf(kFreeMock));
    ASSERT_TRUE(details);
    ASSERT_TRUE(driver.tap(details->_mpActionBtn));
    driver.settle();
    ASSERT_TRUE(alertShown());
    auto alert = driver.viewsOfClass<ui::AlertView>().front();
    EXPECT_EQ(alert->title, "温馨提示");
    EXPECT_EQ(alert->message, "你需要绑定手机号才能报名，立即去绑定");
    EXPECT_EQ(alert->tag, QXMocksDetailsMediator::kBindAlertTag);
    // Tapping this alert's bind button sends the hand-over; no order is placed yet.
    ASSERT_TRUE(driver.tapAlertButton("去绑定"));
    driver.settle();
    ASSERT_EQ(handOver->sent.size(), 1u);
    // Compare the panel's bind button below, which hands over type "0" with status 0 instead of
    // type "1" with payType 4.
    EXPECT_EQ(handOver->sent[0].type, "1");
    EXPECT_EQ(handOver->sent[0].body["payType"].integerValue(), 4);
    EXPECT_EQ(handOver->sent[0].body["model"].objectAs<QXOnlineMockModel>()->id_, kFreeMock);
    EXPECT_EQ(orders("order/free"), 0u) << "no order before the binding";

    // The binding done, it resumes the sign-up with the order it was handed.
    WQClient::getInstance()->sendNotification(kGotoMocksPayNotification, handOver->sent[0].body);
    ASSERT_TRUE(runUntil([&] { return payMediator()->orderMap().contains(kFreeMock); }));
    EXPECT_EQ(orders("order/free"), 1u);
}

TEST_F(SignUpRoadsTest, APaidMockWithoutAPhoneOffersTheBindingAfterAFailedFirstTry) {
    logInWithoutPhone();
    auto screen = tapSignUp(openDetails(mockOf(kPaidMock)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->_mpPhoneNumberTF->text(), "") << "no phone bound to offer";
    // With this result code the first WeChat try fails, producing the failed panel and two alerts.
    weChat().scriptResultCode(-1);
    confirmWithPhone("13912345678");
    auto panel = panelOnceAnswered(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaymentFailed);
    EXPECT_FALSE(panel->_mpPayFailureTipsView->isHidden());
    EXPECT_TRUE(panel->_mpPaySuccessNonExamTipsView->isHidden());
    ASSERT_TRUE(runUntil([&] { return driver.viewsOfClass<ui::AlertView>().size() == 2; }));
    takeAlert();
    takeAlert();
    // The failure led away from the form (here to the details); the next sign-up shows the form without the panel.
    auto details = std::dynamic_pointer_cast<QXOnlineMockDetailsViewController>(top());
    ASSERT_TRUE(details);
    // The same form instance comes back on the next sign-up, and its result panel is hidden again
    // when it shows.
    ASSERT_EQ(tapSignUp(details), screen);
    EXPECT_TRUE(panel->isHidden());

    confirmWithPhone("13912345678");
    EXPECT_EQ(takeAlert().second, "支付成功");
    ASSERT_TRUE(runUntil([&] { return !panel->isHidden(); }));
    EXPECT_EQ(panel->status(), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_FALSE(panel->_mpOneViewBindBtn->isHidden()) << "a paid mock without a bound phone offers the binding";
    auto handOver = FacadeRecorder::listening({kPushToUserUserBindTelphoneNumberVcNotification});
    ASSERT_TRUE(driver.tap(panel->_mpOneViewBindBtn));
    driver.settle();
    ASSERT_EQ(handOver->sent.size(), 1u);
    // Type "0" with status 0 and the paid mock's model mark this hand-over as coming from the
    // panel, after payment, rather than from the details.
    EXPECT_EQ(handOver->sent[0].type, "0");
    EXPECT_EQ(handOver->sent[0].body["status"].integerValue(), 0);
    EXPECT_EQ(handOver->sent[0].body["model"].objectAs<QXOnlineMockModel>()->id_, kPaidMock);
}

TEST_F(SignUpRoadsTest, PayingAgainSlidesTheFailedPanelAwayFromTheForm) {
    logIn();
    auto screen = tapSignUp(openDetails(mockOf(kPaidMock)));
    ASSERT_TRUE(screen);
    // updateContent(false) puts the form's result panel into its failed state directly, with no
    // payment made.
    screen->updateContent(false);
    auto panel = screen->_mpResultView;
    ASSERT_TRUE(panel);
    driver.settle();
    // The pay-again button is reached by its accessibility identifier, since the panel exposes no
    // field for it.
    auto again = std::dynamic_pointer_cast<ui::Button>(driver.viewWithAccessibilityIdentifier("payResultPayAgain"));
    ASSERT_TRUE(again);
    ASSERT_TRUE(driver.tap(again));
    EXPECT_FALSE(panel->isHidden()) << "it slides for 0.7 s first";
    // Stepping 0.8 s runs past the 0.7 s slide, after which the panel is hidden and its x origin
    // is reset to 0.
    driver.step(0.8);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->frame().origin.x, 0) << "back in place for the next answer";
    EXPECT_EQ(top(), screen);
}

TEST_F(SignUpRoadsTest, ASignedUpMocksButtonLeadsToItsResults) {
    logIn();
    auto results = FacadeRecorder::listening({kPushToOnlineMockExamResultsVCNotification});
    auto sat = mockOf(2027001);  // closed, handed in by the demo account
    auto details = openDetails(sat);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->_mpActionBtn->currentTitle(), "查看成绩");
    ASSERT_TRUE(driver.tap(details->_mpActionBtn));
    ASSERT_EQ(results->sent.size(), 1u);
    // The results screen is keyed by the mock's questionSubjectId, not by its id.
    EXPECT_EQ(results->sent[0].body, fnd::Value(sat->questionSubjectId));
    // Waiting for network idle keeps the test from ending with a request in flight.
    ASSERT_TRUE(waitFor(networkIdle));
}

TEST_F(SignUpRoadsTest, UnionPayAndUnknownWaysSendNothing) {
    logIn();
    auto mock = mockOf(kPaidMock);
    // The same mock and phone go out with ways 3, 0 and 7; none of them reaches pay/data or
    // order/free.
    for (long long way : {3LL, 0LL, 7LL})
        WQClient::getInstance()->sendNotification(kGotoMocksPayNotification,
                                                  QXMocksOrderRequest::body("13912345678", way, mock));
    // Running the queued main-thread work lets any late request be logged before the counts are
    // read.
    drainMainQueue();
    EXPECT_EQ(orders("pay/data"), 0u);
    EXPECT_EQ(orders("order/free"), 0u);
}

TEST_F(SignUpRoadsTest, TheOrderReplyDecidesTheOutcomeAnnouncedBeforeTheAlert) {
    logIn();
    // reply is the JSON the sample server returns for the next order/free; notification and alert
    // are the expected outcome, and toast is a text that must show.
    struct Case {
        const char* what;
        const char* reply;
        const char* notification;  // nullptr: none
        const char* alert;         // nullptr: none
        const char* toast;
    } cases[] = {
        {"completed",
         R"({"respCode":"000","data":{"order":{"orderSn":"QX1","payStatus":1,"status":1,"contact":"13800138000"}}})",
         kPayOrderSuccessNotification, nullptr, nullptr},
        {"closed",
         R"({"respCode":"000","data":{"order":{"orderSn":"QX2","payStatus":1,"status":4,"contact":"13800138000"}}})",
         kPayOrderSuccessNotification, nullptr, nullptr},
        {"error code",
         R"({"respCode":"000","data":{"order":{"orderSn":"QX3","payStatus":1,"status":2,"contact":"13800138000"}}})",
         kPayOrderFailureNotification, "支付错误码: 1--2", nullptr},
        {"unpaid",
         R"({"respCode":"000","data":{"order":{"orderSn":"QX4","payStatus":0,"status":0,"contact":"13800138000"}}})",
         kPayOrderFailureNotification, "未支付", nullptr},
        {"failed", R"({"respCode":"000","data":{"order":{"orderSn":"QX5","payStatus":3,"status":0}}})",
         kPayOrderFailureNotification, "支付失败", nullptr},
        {"already bought",
         R"({"respCode":"000","respDesc":"[您已经购买过该商品]","data":{"respDesc":"[您已经购买过该商品]"}})", nullptr,
         nullptr, "您已经购买过该商品"},
    };
    // Each case gets a fresh mock id, 990002 for the first, so the notification type matched below
    // belongs to this case alone.
    long long mockId = 990001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mock = std::make_shared<QXOnlineMockModel>();
        mock->id_ = ++mockId;
        // Scripts only the next order/free reply, so each case sees its own reply.
        server().setNextReply("order/free", SampleReply::withBody(fnd::json::parse(c.reply)));
        auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
        std::vector<bool> alertUp;
        auto listener = std::make_shared<EasyMediator>("outcome");
        listener->startUpListen([&](const mvc::Notification&) { alertUp.push_back(alertShown()); },
                                {kPayOrderSuccessNotification, kPayOrderFailureNotification});
        // The free way with an empty phone sends straight to order/free without the form.
        WQClient::getInstance()->sendNotification(kGotoMocksPayNotification,
                                                  QXMocksOrderRequest::body("", QXMocksOrderRequest::Free, mock));
        ASSERT_TRUE(waitFor(networkIdle));
        driver.settle();
        listener->shutDown();
        if (c.notification) {
            ASSERT_EQ(outcomes->sent.size(), 1u);
            EXPECT_EQ(outcomes->sent[0].name, c.notification);
            EXPECT_EQ(outcomes->sent[0].type, std::to_string(mockId));
            // Shows the order the handler follows: the notification before the alert. For "error
            // code", payStatus 1 and status 2 produce the alert "支付错误码: 1--2".
            EXPECT_EQ(alertUp, std::vector<bool>{false}) << "the notification goes out before the alert";
        } else {
            EXPECT_TRUE(outcomes->sent.empty());
        }
        if (c.alert) {
            EXPECT_EQ(takeAlert(), (std::pair<std::string, std::string>{"系统提示", c.alert}));
        } else {
            EXPECT_FALSE(alertShown());
        }
        // The already-bought case sends no notification and shows no alert, only respDesc as a
        // toast without its brackets.
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
        }
    }
}

TEST_F(SignUpRoadsTest, TheLastOrderOfAMockIsKeptAndCanBeAskedForAgain) {
    logIn();
    auto mock = mockOf(kPaidMock);
    // Places a way 2 order for the paid mock through the notification, bypassing the form.
    auto order = [&] {
        WQClient::getInstance()->sendNotification(kGotoMocksPayNotification,
                                                  QXMocksOrderRequest::body("13912345678", 2, mock));
    };
    // Result code -2 yields two alerts, "未支付" then "取消支付", in the order read below.
    weChat().scriptResultCode(-2);
    order();
    ASSERT_TRUE(runUntil([&] { return driver.viewsOfClass<ui::AlertView>().size() == 2; }));
    EXPECT_EQ(takeAlert().second, "未支付");
    EXPECT_EQ(takeAlert().second, "取消支付");
    // The mock's order number is kept even though this payment was cancelled.
    ASSERT_TRUE(payMediator()->orderMap().contains(kPaidMock));
    const std::string first = payMediator()->orderMap().at(kPaidMock);
    order();
    EXPECT_EQ(takeAlert().second, "支付成功");
    // The second order replaces the first in orderMap; its number matches the server's second
    // recorded order.
    ASSERT_TRUE(runUntil([&] { return payMediator()->orderMap().at(kPaidMock) != first; }));
    const std::string second = payMediator()->orderMap().at(kPaidMock);
    EXPECT_EQ(second, server().state()["handlers"]["orders"]["orders"].at(1)["orderSn"].stringValue());
    // The paid order's own check with the server is on its way as the order
    // is kept; its outcome is not the one asked for below.
    ASSERT_TRUE(waitFor(networkIdle));

    auto outcomes = FacadeRecorder::listening({kPayOrderSuccessNotification, kPayOrderFailureNotification});
    // The count taken before the query, so the check at the end sees only the queries sent here.
    const std::size_t asked = orders("order/info");
    WQClient::getInstance()->sendNotification(kQueryMocksOrderNotification, fnd::Value(kPaidMock));
    ASSERT_TRUE(runUntil([&] { return !outcomes->sent.empty(); }));
    EXPECT_EQ(outcomes->names(), std::vector<std::string>{kPayOrderSuccessNotification});
    // The query sends the kept order number, and the answer is announced as a success.
    EXPECT_EQ(lastRequest("order/info")["data"]["orderSn"].stringValue(), second);
    // A mock without a kept order asks nothing.
    WQClient::getInstance()->sendNotification(kQueryMocksOrderNotification, fnd::Value(123));
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(orders("order/info"), asked + 1);
}

TEST_F(SignUpRoadsTest, TheShareSheetKeepsOneSheetAndSharesTheLastRequest) {
    logIn();
    // The social proxy serves the share path; it is removed at the end because WQClient's instance
    // outlives the test.
    WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<QXUMSocialProxy>("QXUMSocialProxy"));
    auto details = openDetails(mockOf(kPaidMock));
    ASSERT_TRUE(details);
    // Opening the share from the details creates the picker held by the details mediator's
    // sharePicker.
    details->onShare(nullptr);
    auto picker = detailsMediator()->sharePicker()->picker();
    ASSERT_TRUE(picker);
    // A second request while the sheet is on show: still one sheet, the newer content.
    WQClient::getInstance()->sendNotification(
        kOnlineMockUMShareNotification,
        fnd::Dictionary{{"shareURL", "https://www.example.cn/analysis/1"}, {"shareTitle", "QuorexDurel"}});
    EXPECT_EQ(detailsMediator()->sharePicker()->picker(), picker);
    EXPECT_EQ(driver.viewsOfClass<YVShareView>().size(), 1u);
    // Sharing with type 1 posts to the share service and closes the picker, so picker() is empty
    // afterwards.
    detailsMediator()->sharePicker()->shareWithType(1);
    driver.settle();
    EXPECT_FALSE(detailsMediator()->sharePicker()->picker());
    auto posts = services::ShareService::shared().callsNamed("postSNS");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(fnd::Value(posts[0].arguments)["content"], fnd::Value("")) << "no text without shareContent";
    auto links = services::ShareService::shared().callsNamed("setLinkData");
    ASSERT_FALSE(links.empty());
    // The link comes from the second request, showing that the open sheet took the newer content.
    EXPECT_EQ(fnd::Value(links.back().arguments)["url"], fnd::Value("https://www.example.cn/analysis/1"));
    WQClient::getInstance()->removeProxy("QXUMSocialProxy");
}

}  // namespace
}  // namespace qd::test
