// Places orders and asks for their state. Registered on the facade as
// "QXSystemPayProxy".
//
// WeChat and Alipay orders post "pay/data" with the caller's parameters and
// hand the signed order to "QXWeChatProxy" or "QXAlixPayProxy"; the caller's
// callback gets (order number, success) once the payment application is
// back and the server has confirmed the order. A refusal (the server's
// "respDesc", "[您已经购买过该商品]" among them) or a transport failure shows a
// toast and never calls back. A caller that gives `answered` hears, once
// "pay/data" has answered (or failed to), whether the order went to the
// payment application. UnionPay orders do nothing.
//
// Free orders ("order/free") and order queries ("order/info" with
// {"orderSn"}) call back with the whole reply dictionary, and only with one;
// a caller that gives `onFailure` hears of a request that got no reply, and
// why (`NoReply`). `confirmOrderPaid` asks "order/info" whether an order is
// paid and always answers: paid means "data" → "order" has payStatus 1 and
// status 1 or 4; nothing is known when the session it was asked under has
// ended.
//
// A reply dropped because the login session it was asked under has ended
// (退出登录, another login) belongs to nobody on screen: "pay/data" then
// goes to no payment application (its toast is muted), and the free order
// and the query hear `NoReply::SessionEnded`, so that their caller ends
// what waits on them and says nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"

class QXSystemPayProxy : public mvc::Proxy {
public:
    using PayCallback = std::function<void(const std::optional<std::string>& orderSn, bool success)>;
    using ReplyCallback = std::function<void(const fnd::Value& reply)>;

    // Told whether the order went to the payment application (false: it was
    // refused or got no reply, and the toast said so), before that opens.
    using AnsweredCallback = std::function<void(bool paying)>;

    // Why a free order or a query got no reply: none came (no connection, a
    // time-out, a reply that could not be read), or the session it was asked
    // under has ended and its reply was dropped unread (the notices are
    // muted then: the caller ends its wait and says nothing).
    enum class NoReply { Failed, SessionEnded };
    using NoReplyCallback = std::function<void(NoReply why)>;

    void handleWeChatPayOrder(PayCallback callback, const fnd::Value& parameters, AnsweredCallback answered = nullptr);
    void handleAlixPayOrder(PayCallback callback, const fnd::Value& parameters, AnsweredCallback answered = nullptr);
    void handleUnionPayOrder(PayCallback callback, const fnd::Value& parameters);
    // `onFailure` (when given) hears of a free order that got no reply.
    void handleFreePayOrder(ReplyCallback callback, const fnd::Value& parameters, NoReplyCallback onFailure = nullptr);
    void queryOrderWithOrder(const std::string& orderSn, ReplyCallback callback, NoReplyCallback onFailure = nullptr);

    // Paid or not; nothing when the session the query was asked under has
    // ended, which says nothing of the order.
    using PaidCallback = std::function<void(std::optional<bool> paid)>;
    void confirmOrderPaid(const std::string& orderSn, PaidCallback callback);
    // confirmOrderPaid of the registered "QXSystemPayProxy"; not paid without one.
    static void confirmThroughFacade(const std::string& orderSn, PaidCallback callback);

    // The order number inside a signed Alipay order text: between
    // `out_trade_no="` and the next double quote; nothing without them.
    static std::optional<std::string> orderNumberOfAlipayOrder(std::string_view order);
    // Whether an "order/info" reply says the order is paid.
    static bool isPaidOrderReply(const fnd::Value& reply);

    static constexpr const char* kAlreadyBought = "[您已经购买过该商品]";

private:
    void postOrderQuery(const std::string& orderSn, ReplyCallback onReply, NoReplyCallback onFailure);
    // Posts the path and hands over the reply, whatever its code, or tells of none and why.
    static void postWithReply(const char* path, const fnd::Value& parameters, ReplyCallback onReply,
                              NoReplyCallback onFailure);
};
