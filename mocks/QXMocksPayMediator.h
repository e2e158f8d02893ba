// Places and settles the order of a mock sign-up. Registered on the facade
// under its class name by the mock module.
//
// kGotoMocksPayNotification ({"contact", "payType", "model"}) places the
// order of its way: Alipay (1) and WeChat (2) through "QXSystemPayProxy",
// which hands the signed order to the payment application and calls back
// with the order number once it is back; UnionPay (3) sends nothing; a free
// one (4) posts "order/free", whose reply carries the order. Whatever the
// payment application said, the server's order decides the outcome
// (QXMocksOrderOutcome): kPayOrderSuccessNotification or
// kPayOrderFailureNotification with the order's contact goes out first,
// then a failure's alert "系统提示". A failure leads back to the mock main
// screen; a success keeps the sign-up form on top when it is.
//
// A mock is ordered free once: a free sign-up of a mock whose free order is
// kept asks for that order again ("order/info") instead of placing another,
// and one while its order is on its way sends nothing.
//
// The outcome notifications carry the mock's id as their type (its decimal
// text), so a screen can tell which mock was signed up.
//
// kQueryMocksOrderNotification (the mock id) asks for the order kept for
// that mock; a query without an answer shows "获取订单返回结果失败".
#pragma once

#include <map>
#include <set>
#include <string>

#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"

class QXMocksPayMediator : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    void checkPay(const fnd::Value& body);
    // The last order number placed for each mock, by mock id.
    const std::map<long long, std::string>& orderMap() const { return mOrderMap; }

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksPayMediator>& notifications();
    void handlePaid(const QXMocksOrderRequest& request);
    void handleFreePay(const QXMocksOrderRequest& request);
    void paymentReturned(long long mockId, const std::optional<std::string>& orderSn);
    void freeOrderAnswered(long long mockId, const fnd::Value& reply);
    void checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn, bool showFailure);
    void handleQueryOrderResult(long long mockId, const fnd::Value& reply);
    void queryKeptOrder(const fnd::Value& mockId);
    void updateSignVcResult(bool success);

    std::map<long long, std::string> mOrderMap;
    std::set<long long> freeOrdersOnTheirWay_;
};
