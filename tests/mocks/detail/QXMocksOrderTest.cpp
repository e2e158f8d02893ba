// The order a sign-up posts for each way of payment, and what an order
// reply says of it.
#include <gtest/gtest.h>

#include "mocks/payment/QXMocksOrderOutcome.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/foundation/Json.h"

namespace {

TEST(QXMocksOrderTest, EachWayOfPaymentPostsItsParameters) {
    auto mock = std::make_shared<QXOnlineMockModel>();
    mock->id_ = 2027002;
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
        ASSERT_TRUE(request) << c.payType;
        EXPECT_EQ(fnd::json::write(request->parameters()), c.json) << c.payType;
    }
    EXPECT_FALSE(QXMocksOrderRequest::fromBody(fnd::Dictionary{{"contact", "13912345678"}, {"payType", 2}}))
        << "no order without its mock";
}

TEST(QXMocksOrderTest, TheOrderReplyDecidesTheOutcome) {
    struct Case {
        const char* what;
        const char* reply;
        bool success;
        const char* message;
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
    };
    for (const auto& c : cases) {
        const auto outcome = QXMocksOrderOutcome::ofReply(fnd::json::parse(c.reply));
        EXPECT_EQ(outcome.success, c.success) << c.what;
        EXPECT_EQ(outcome.message, c.message) << c.what;
    }
    EXPECT_EQ(QXMocksOrderOutcome::ofReply(fnd::json::parse(cases[0].reply)).contact, fnd::Value("13800138000"));
    EXPECT_TRUE(QXMocksOrderOutcome::ofReply(fnd::json::parse(cases[5].reply)).contact.isNil());
}

}  // namespace
