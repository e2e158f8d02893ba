// What an order reply ("order/info", or the reply of "order/free") says of
// the sign-up, read from data.order: payStatus 1 with status 1 or 4 is a
// success; payStatus 1 with another status fails with "支付错误码: %@--%@"
// (the two values as the reply gave them); payStatus 0, or no order at all,
// "未支付"; any other payStatus "支付失败". The order's contact goes with it.
//
// An order check ("order/info") the server refused, or that got no reply,
// says nothing of the order: it is no verdict (`known` false), and its
// message tells where the result will be found — after a login when the
// session was refused (1 not logged in, 958 logged in elsewhere), later for
// any other refusal or no reply. The free order's own reply is always a
// verdict: it carries the order, and its refusal is the sign-up failing.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

struct QXMocksOrderOutcome {
    static constexpr const char* kNotKnownTillLogin = "支付结果暂未确认，登录后可在模考详情中查看报名状态";
    static constexpr const char* kNotKnownYet = "支付结果暂未确认，请稍后在模考详情中查看报名状态";

    // The order's own reply ("order/free").
    static QXMocksOrderOutcome ofReply(const fnd::Value& reply);
    // The reply of an order check ("order/info"), accepted or refused.
    static QXMocksOrderOutcome ofCheck(const fnd::Value& reply);
    // An order check that got no reply.
    static QXMocksOrderOutcome ofUnansweredCheck();

    bool success = false;
    std::string message;  // empty for a success
    fnd::Value contact;   // nil when the order has none
    // False when nothing was learnt of the order: neither success nor failure.
    bool known = true;
};
