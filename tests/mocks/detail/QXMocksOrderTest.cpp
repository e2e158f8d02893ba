// The order a sign-up posts for each way of payment, and what an order
// reply says of it.
#include <gtest/gtest.h>

#include "mocks/payment/QXMocksOrderOutcome.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/foundation/Json.h"

namespace {

// Each pay type goes through body() and back through fromBody(), and the written parameters are
// compared as one string, so key order counts as well as content. Pay types 1 to 3 put contact and
// payType before items and platform. Pay type 4 keeps only items and platform.
TEST(QXMocksOrderTest, EachWayOfPaymentPostsItsParameters) {
    auto mock = std::make_shared<QXOnlineMockModel>();
    mock->id_ = 2027002;
    // The itemId in this shared fragment matches the id_ set on the mock above, so the item list
    // is drawn from the mock passed to body().
    const std::string item = R"("items":[{"itemId":2027002,"itemType":3,"itemCount":1}])";
    struct Case {
        long long payType;
        std::string json;
    } cases[] = {
        {1, R"({"contact":"13912345678","payType":1,)" + item + R"(,"platform":2})"},
        {2, R"({"contact":"13912345678","payType":2,)" + item + R"(,"platform":2})"},
        {3, R"({"contact":"13912345678","payType":3,)" + item + R"(,"platform":2})"},
        {4, "{" + item + R"(,"platform":2})"},
    };
    for (const auto& c : cases) {
        auto request = QXMocksOrderRequest::fromBody(QXMocksOrderRequest::body("13912345678", c.payType, mock));
        // ASSERT returns from the whole test body, so a pay type that yields no request stops the
        // later cases as well.
        ASSERT_TRUE(request) << c.payType;
        EXPECT_EQ(fnd::json::write(request->parameters()), c.json) << c.payType;
    }
    // A body that has contact and payType but no mock gives an empty request.
    EXPECT_FALSE(QXMocksOrderRequest::fromBody(fnd::Dictionary{{"contact", "13912345678"}, {"payType", 2}}))
        << "no order without its mock";
}

// The same parsed reply is read two ways. ofCheck can leave the outcome unknown. ofReply always
// gives a verdict.
TEST(QXMocksOrderTest, TheOrderReplyDecidesTheOutcome) {
    struct Case {
        const char* what;
        const char* reply;
        bool success;
        const char* message;
        bool known = true;  // false: an order check says nothing of the order
    } cases[] = {
        {"paid and completed", R"({"data":{"order":{"payStatus":1,"status":1,"contact":"13800138000"}}})", true, ""},
        {"paid and closed", R"({"data":{"order":{"payStatus":1,"status":4,"contact":"13800138000"}}})", true, ""},
        {"paid, another state", R"({"data":{"order":{"payStatus":1,"status":2,"contact":"13800138000"}}})", false,
         "支付错误码: 1--2"},
        {"values as the reply gave them", R"({"data":{"order":{"payStatus":"1","status":"3"}}})", false,
         "支付错误码: 1--3"},
        {"not paid", R"({"data":{"order":{"payStatus":0,"status":0,"contact":"13800138000"}}})", false, "未支付"},
        {"no order", R"({"respCode":"000","data":{}})", false, "未支付"},
        {"payment failed", R"({"data":{"order":{"payStatus":3,"status":0}}})", false, "支付失败"},
        {"paid, without a state", R"({"data":{"order":{"payStatus":1}}})", false, "支付错误码: 1--"},
        {"accepted, not paid", R"({"respCode":"000","data":{"order":{"payStatus":0,"status":0}}})", false, "未支付"},
        {"not logged in", R"({"respCode":"1","respDesc":"你还未登录"})", false, QXMocksOrderOutcome::kNotKnownTillLogin,
         false},
        {"logged in elsewhere", R"({"respCode":958,"respDesc":"账号已在其他设备登录"})", false,
         QXMocksOrderOutcome::kNotKnownTillLogin, false},
        {"unknown order", R"({"respCode":"404","respDesc":"订单不存在"})", false, QXMocksOrderOutcome::kNotKnownYet,
         false},
        {"refused, an order along", R"({"respCode":"500","data":{"order":{"payStatus":0,"status":0}}})", false,
         QXMocksOrderOutcome::kNotKnownYet, false},
        {"a zero that is not the success code", R"({"respCode":"0","data":{"order":{"payStatus":0}}})", false,
         QXMocksOrderOutcome::kNotKnownYet, false},
    };
    for (const auto& c : cases) {
        const fnd::Value reply = fnd::json::parse(c.reply);
        const auto checked = QXMocksOrderOutcome::ofCheck(reply);
        EXPECT_EQ(checked.known, c.known) << c.what;
        EXPECT_EQ(checked.success, c.success) << c.what;
        EXPECT_EQ(checked.message, c.message) << c.what;
        // The free order's own reply is always a verdict: refused, it carries no order, so it was not paid.
        const auto own = QXMocksOrderOutcome::ofReply(reply);
        EXPECT_TRUE(own.known) << c.what;
        EXPECT_EQ(own.success, c.success) << c.what;
        // When the check is unknown, ofReply still answers "未支付" with no success. For example, the
        // "not logged in" reply gives kNotKnownTillLogin from ofCheck but "未支付" here.
        EXPECT_EQ(own.message, c.known ? c.message : "未支付") << c.what;
    }
    // A check that got no reply at all is treated like a refused one: unknown, with kNotKnownYet.
    EXPECT_EQ(QXMocksOrderOutcome::ofUnansweredCheck().message, QXMocksOrderOutcome::kNotKnownYet);
    EXPECT_FALSE(QXMocksOrderOutcome::ofUnansweredCheck().known);
    // The contact comes from the order. cases[0] carries one, while cases[5] has an empty data
    // object, so its contact is nil.
    EXPECT_EQ(QXMocksOrderOutcome::ofReply(fnd::json::parse(cases[0].reply)).contact, fnd::Value("13800138000"));
    EXPECT_TRUE(QXMocksOrderOutcome::ofReply(fnd::json::parse(cases[5].reply)).contact.isNil());
}

}  // namespace
