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
// One order of a mock at a time: while its order is on its way (placed,
// with the payment application, or asked after) another sign-up of the mock
// sends nothing, however the candidate asks; a payment that failed or was
// turned down, or an order that went to no payment application, lets the
// next try order again. A mock is ordered free once: a free sign-up of a
// mock whose free order is kept asks for that order again ("order/info")
// instead of placing another.
//
// "报名中..." shows while the candidate waits for the order (a paid one
// until the payment application opens); the screen under it stays usable.
// A free order that got no answer (no connection, a time-out, a server that
// is down) is said as a refused one is: the failure goes out, then the
// alert "系统提示" with "网络异常，报名失败，请稍后重试"; a kept free order
// asked for in vain says "获取订单返回结果失败".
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

#include "mocks/payment/QXMocksOrderOutcome.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"

class QXMocksPayMediator : public mvc::Mediator {
public:
    static constexpr const char* kSigningUp = "报名中...";
    static constexpr const char* kFreeOrderUnanswered = "网络异常，报名失败，请稍后重试";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    void checkPay(const fnd::Value& body);
    // The last order number placed for each mock, by mock id.
    const std::map<long long, std::string>& orderMap() const { return mOrderMap; }
    // Whether the mock's order is on its way.
    bool orderOnItsWay(long long mockId) const { return ordersOnTheirWay_.contains(mockId); }

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksPayMediator>& notifications();
    void handlePaid(const QXMocksOrderRequest& request);
    void handleFreePay(const QXMocksOrderRequest& request);
    void paymentReturned(long long mockId, const std::optional<std::string>& orderSn);
    void freeOrderAnswered(long long mockId, const fnd::Value& reply);
    void freeOrderUnanswered(long long mockId, const std::string& contact);
    void checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn, bool showFailure);
    void handleQueryOrderResult(long long mockId, const fnd::Value& reply);
    void announce(long long mockId, const QXMocksOrderOutcome& outcome);
    // The mock's order sets out, "报名中..." on screen until it is answered.
    void orderSetsOut(long long mockId);
    // The mock's order has come to the end of its way.
    void orderSettled(long long mockId);
    void hideSigningUp();
    void queryKeptOrder(const fnd::Value& mockId);
    void updateSignVcResult(bool success);

    std::map<long long, std::string> mOrderMap;
    std::set<long long> ordersOnTheirWay_;
};
