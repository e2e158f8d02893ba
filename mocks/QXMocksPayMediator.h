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
// screen; a success keeps the sign-up form on top when it is. An order check
// ("order/info") refused by the server (the session gone above all) or
// left without a reply is no outcome: neither notification goes out, and
// "系统提示" says the result is not known yet and where to see it
// (QXMocksOrderOutcome::kNotKnownTillLogin, kNotKnownYet); the order may
// well be paid, which the detail tells once the server answers.
//
// One order of a mock at a time, and one paid order at all: while a mock's
// order is on its way (placed, with the payment application, or asked
// after) another sign-up of the mock sends nothing, and while a paid order
// is on its way no other mock is paid for either, since what a payment
// application answers need not name its order. Such a sign-up is refused
// in words ("有订单正在处理，请稍后再试"). The state rides with
// the order's callbacks (OnTheirWay), not with the screen that asked: it
// ends when the order's road ends however it ends — a payment that failed
// or was turned down, an order that went to no payment application, the
// server's order read, or a callback let go without a call (a payment
// replaced) — so the next try may order again. A mock is ordered free once:
// a free sign-up of a mock whose free order is kept asks for that order
// again ("order/info") instead of placing another.
//
// "报名中..." shows while an order waits for its answer (a paid one until
// the payment application opens), and goes with the last order waiting;
// the screen under it stays usable. A free order that got no answer (no
// connection, a time-out, a server that is down) is said as a refused one
// is: the failure goes out, then the alert "系统提示" with
// "网络异常，报名失败，请稍后重试"; a kept free order asked for in vain says
// "获取订单返回结果失败".
//
// A reply dropped because the login session it was asked under has ended
// (退出登录, another login: "pay/data", "order/free", the payment's check or
// the sign-up's own "order/info") ends the order's road and "报名中..."
// without a word: no outcome goes out, nothing leads back to the list, and
// the next account may sign up at once.
//
// The outcome notifications carry the mock's id as their type (its decimal
// text), so a screen can tell which mock was signed up.
//
// kQueryMocksOrderNotification (the mock id) asks for the order kept for
// that mock; a query without an answer shows "获取订单返回结果失败", a
// refused one is no outcome (above).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/OnTheirWay.h"
#include "core/OneSendAtATime.h"
#include "mocks/payment/QXMocksOrderOutcome.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"

class QXMocksPayMediator : public mvc::Mediator {
public:
    static constexpr const char* kSigningUp = "报名中...";
    static constexpr const char* kFreeOrderUnanswered = "网络异常，报名失败，请稍后重试";
    static constexpr const char* kOrderOnItsWay = "有订单正在处理，请稍后再试";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    void checkPay(const fnd::Value& body);
    // The last order number placed for each mock, by mock id.
    const std::map<long long, std::string>& orderMap() const { return mOrderMap; }
    // Whether the mock's order is on its way.
    bool orderOnItsWay(long long mockId) const { return orders_.contains(mockId); }
    // Whether a paid order (of any mock) is on its way.
    bool paymentOnItsWay() const { return payment_.isOut(); }

private:
    struct Road;
    using RoadPtr = std::shared_ptr<Road>;

    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksPayMediator>& notifications();
    // The road of the request's order, or nothing (said) while it may not go.
    RoadPtr setOut(const QXMocksOrderRequest& request);
    void handlePaid(const QXMocksOrderRequest& request, RoadPtr road);
    void handleFreePay(const QXMocksOrderRequest& request, RoadPtr road);
    void paymentReturned(const RoadPtr& road, long long mockId, const std::optional<std::string>& orderSn);
    void freeOrderAnswered(long long mockId, const fnd::Value& reply);
    void freeOrderUnanswered(long long mockId, const std::string& contact);
    // Asks for the order; the road (if the query is a sign-up's) ends as it is answered.
    // Without a reply, `showFailure` toasts; otherwise the outcome is left open in words.
    void checkResuleFromServerWithOrder(long long mockId, const std::string& orderSn, bool showFailure,
                                        RoadPtr road = nullptr);
    void announce(long long mockId, const QXMocksOrderOutcome& outcome);
    // "报名中..." for one more order waiting; it goes with the last.
    std::shared_ptr<void> signingUp();
    void queryKeptOrder(const fnd::Value& mockId);
    void updateSignVcResult(bool success);

    std::map<long long, std::string> mOrderMap;
    OnTheirWay<long long> orders_;
    OneSendAtATime payment_;
    std::weak_ptr<void> signingUp_;
};
