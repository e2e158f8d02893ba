// The payment stand-ins: answers scripted, chosen by the answerer or paid by
// default; the paid ones told to the merchant's server before the result
// travels back; the return URLs and how the application reads them.
#include <gtest/gtest.h>

#include "platform/foundation/Settings.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::AlipayService;
using services::PaymentChoice;
using services::WeChatService;

// An order in the key="value"&… form; the tests below read back its out_trade_no, subject,
// total_fee and notify_url.
const char* const kOrder =
    R"(partner="2088000000000001"&out_trade_no="QX2026121300000001"&subject="2027国考申论万人模考"&total_fee="9.90"&notify_url="http://127.0.0.1:9/qxapp_server/pay/notify")";

class PaymentServicesTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        alipay().reset();
        weChat().reset();
        // The route records each return URL without its query, plus the source that sent it, so
        // the journal shows returns in order with notices.
        auto route = [this](const std::string& url, const std::string& source) {
            journal.push_back("return " + url.substr(0, url.find('?')) + " from " + source);
            urls.push_back(url);
        };
        alipay().setReturnRoute(route);
        weChat().setReturnRoute(route);
        // The notice handler logs the channel and that channel's order reference (out_trade_no for
        // alipay, prepayid for any other channel), then calls done at once, which lets the result
        // go on to the route.
        auto notice = [this](const fnd::Dictionary& notice, std::function<void()> done) {
            fnd::Value told(notice);
            const char* reference = told["channel"] == fnd::Value("alipay") ? "out_trade_no" : "prepayid";
            journal.push_back("notice " + told["channel"].stringValue() + " " + told[reference].stringValue());
            done();
        };
        alipay().setPaymentNotice(notice);
        weChat().setPaymentNotice(notice);
    }
    void TearDown() override {
        alipay().reset();
        weChat().reset();
        PlatformTest::TearDown();
    }
    static AlipayService& alipay() { return AlipayService::shared(); }
    static WeChatService& weChat() { return WeChatService::shared(); }

    // The result status inside the Alipay return URL.
    std::string alipayStatusOf(const std::string& url) {
        std::string status;
        // This relies on the callback running before processOrderWithPaymentResult returns;
        // otherwise the empty status would be returned.
        alipay().processOrderWithPaymentResult(url,
                                               [&](const fnd::Value& r) { status = r["resultStatus"].stringValue(); });
        return status;
    }

    std::vector<std::string> journal;
    std::vector<std::string> urls;
};

TEST_F(PaymentServicesTest, APaidPaymentIsToldToTheServerBeforeTheResultReturns) {
    // No completion is given; with a return route set, the result goes through the route instead.
    alipay().payOrder(kOrder, "alipayquorexdurel", nullptr);
    EXPECT_TRUE(journal.empty()) << "nothing answers inside the call";
    // advance(0) runs the work queued for now, which is where the answer and the notice happen.
    advance(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"notice alipay QX2026121300000001",
                                                 "return alipayquorexdurel://safepay/ from com.alipay.iphoneclient"}));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(alipayStatusOf(urls[0]), "9000");
    EXPECT_EQ(fnd::Value(alipay().callsNamed("notice")[0].arguments)["notify_url"],
              fnd::Value("http://127.0.0.1:9/qxapp_server/pay/notify"));
}

TEST_F(PaymentServicesTest, ScriptedAndChosenAnswersComeBackInTheServicesCodes) {
    // A scripted code replaces the default paid answer for the next payment, and no notice is
    // sent.
    alipay().scriptResultCode(6002);
    alipay().payOrder(kOrder, "alipayquorexdurel", nullptr);
    advance(0);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(alipayStatusOf(urls[0]), "6002");

    // The answerer is asked what is being paid; each choice maps to the service's code.
    std::vector<std::string> titles;
    PaymentChoice next = PaymentChoice::Cancel;
    auto answerer = [&](const std::string& title, std::function<void(PaymentChoice)> answer) {
        titles.push_back(title);
        answer(next);
        // Only the first answer counts: the two payments below add just two URLs.
        answer(PaymentChoice::Pay);  // a second answer is ignored
    };
    alipay().setAnswerer(answerer);
    weChat().setAnswerer(answerer);
    alipay().payOrder(kOrder, "alipayquorexdurel", nullptr);
    advance(0);
    next = PaymentChoice::Fail;
    alipay().payOrder(kOrder, "alipayquorexdurel", nullptr);
    advance(0);
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(alipayStatusOf(urls[1]), "6001");
    EXPECT_EQ(alipayStatusOf(urls[2]), "4000");
    // The title shown to the answerer is built from the order's subject and total_fee.
    EXPECT_EQ(titles[0], "支付宝 · 2027国考申论万人模考 · ¥9.90");

    fnd::Settings::shared().set("wechat.appId", "wx4f1e2d3c5b6a7980");
    for (auto choice : {PaymentChoice::Pay, PaymentChoice::Cancel, PaymentChoice::Fail}) {
        next = choice;
        // For WeChat, the return URL uses the wechat.appId setting as its scheme. Pay, Cancel and
        // Fail come back as ret 0, −2 and −1.
        weChat().sendReq({"1900000001", "wx0123", "nonce", 1797169846, "Sign=WXPay", "SIGN"});
        advance(0);
    }
    ASSERT_EQ(urls.size(), 6u);
    EXPECT_EQ(urls[3], "wx4f1e2d3c5b6a7980://pay/?returnKey=&ret=0");
    EXPECT_EQ(urls[4], "wx4f1e2d3c5b6a7980://pay/?returnKey=&ret=-2");
    EXPECT_EQ(urls[5], "wx4f1e2d3c5b6a7980://pay/?returnKey=&ret=-1");
    // Only the paid ones were told to the server.
    EXPECT_EQ(alipay().callsNamed("notice").size(), 0u);
    EXPECT_EQ(weChat().callsNamed("notice").size(), 1u);
}

TEST_F(PaymentServicesTest, WithoutAWayBackAlipayAnswersThePayCallAndWeChatNothing) {
    // With no route, AlipayService gives its result to the payOrder callback, and WeChatService
    // has nowhere to send one.
    alipay().setReturnRoute(nullptr);
    weChat().setReturnRoute(nullptr);
    fnd::Value result;
    alipay().payOrder(kOrder, "alipayquorexdurel", [&](const fnd::Value& r) { result = r; });
    weChat().sendReq({"1900000001", "wx0123", "nonce", 1, "Sign=WXPay", "SIGN"});
    advance(0);
    EXPECT_EQ(result["resultStatus"], fnd::Value("9000"));
    // The result string carries the order's own fields, quoted as in kOrder.
    EXPECT_NE(result["result"].stringValue().find("out_trade_no=\"QX2026121300000001\""), std::string::npos);
    EXPECT_TRUE(urls.empty());
}

// Keeps every response that handleOpenURL passes to its delegate.
class Responses : public services::WeChatDelegate {
public:
    void onResp(const services::WeChatResponse& response) override { got.push_back(response); }
    std::vector<services::WeChatResponse> got;
};

TEST_F(PaymentServicesTest, ReturnURLsAreReadBackOnlyWhenTheyAreTheServicesOwn) {
    weChat().registerApp("wx00112233445566ff");
    Responses delegate;
    using Kind = services::WeChatResponse::Kind;
    EXPECT_TRUE(weChat().handleOpenURL("wx00112233445566ff://pay/?returnKey=&ret=-2", &delegate));
    // A URL for the registered app that is not a pay URL is read as a Share response.
    EXPECT_TRUE(weChat().handleOpenURL("wx00112233445566ff://platformId=wechat?ret=0", &delegate));
    // A ret that is not a number still counts as handled, with errCode set to kError.
    EXPECT_TRUE(weChat().handleOpenURL("wx00112233445566ff://pay/?ret=zero", &delegate));
    // A different app id is not this service's URL, so false is returned and the delegate is not
    // called.
    EXPECT_FALSE(weChat().handleOpenURL("wx99://pay/?ret=0", &delegate));
    ASSERT_EQ(delegate.got.size(), 3u);
    EXPECT_EQ(delegate.got[0].kind, Kind::Pay);
    EXPECT_EQ(delegate.got[0].errCode, -2);
    EXPECT_EQ(delegate.got[1].kind, Kind::Share);
    EXPECT_EQ(delegate.got[2].errCode, WeChatService::kError);

    int calls = 0;
    auto count = [&](const fnd::Value&) { ++calls; };
    // No query, a query that is not JSON, and a bad percent escape all leave the callback
    // uncalled.
    alipay().processOrderWithPaymentResult("alipayquorexdurel://safepay/", count);
    alipay().processOrderWithPaymentResult("alipayquorexdurel://safepay/?%7Bnot%20json", count);
    alipay().processOrderWithPaymentResult("alipayquorexdurel://safepay/?%ZZ", count);
    EXPECT_EQ(calls, 0);
    // returnURL builds a return URL from a scheme and a result dictionary, which processAuthResult
    // reads back, calling the callback once.
    alipay().processAuthResult(AlipayService::returnURL("alipayquorexdurel", fnd::Dictionary{{"resultStatus", "9000"}}),
                               count);
    EXPECT_EQ(calls, 1);
}

}  // namespace
