#include "mocks/payment/QXMocksOrderOutcome.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

QXMocksOrderOutcome QXMocksOrderOutcome::ofReply(const fnd::Value& reply) {
    const fnd::Value& order = reply.safeObjectForKey("data").safeObjectForKey("order");
    const fnd::Value& payStatus = order.safeObjectForKey("payStatus");
    const fnd::Value& status = order.safeObjectForKey("status");
    QXMocksOrderOutcome outcome;
    outcome.contact = order.safeObjectForKey("contact");
    switch (payStatus.integerValue()) {
    case 1: {
        const long long state = status.integerValue();
        outcome.success = state == 1 || state == 4;
        if (!outcome.success)
            outcome.message =
                fnd::format("支付错误码: %@--%@", textfields::textOrEmpty(payStatus), textfields::textOrEmpty(status));
        break;
    }
    case 0: outcome.message = "未支付"; break;
    default: outcome.message = "支付失败"; break;
    }
    return outcome;
}
