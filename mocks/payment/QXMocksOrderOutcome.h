// What an order reply ("order/info", or the reply of "order/free") says of
// the sign-up, read from data.order: payStatus 1 with status 1 or 4 is a
// success; payStatus 1 with another status fails with "支付错误码: %@--%@"
// (the two values as the reply gave them); payStatus 0, or no order at all,
// "未支付"; any other payStatus "支付失败". The order's contact goes with it.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

struct QXMocksOrderOutcome {
    static QXMocksOrderOutcome ofReply(const fnd::Value& reply);

    bool success = false;
    std::string message;  // empty for a success
    fnd::Value contact;   // nil when the order has none
};
