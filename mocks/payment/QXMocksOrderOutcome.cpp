#include "mocks/payment/QXMocksOrderOutcome.h"

#include <optional>

#include "core/JWHTTPSessionManager.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/Format.h"

namespace {

QXMocksOrderOutcome notKnown(const char* message) {
    QXMocksOrderOutcome outcome;
    outcome.message = message;
    outcome.known = false;
    return outcome;
}

}  // namespace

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

QXMocksOrderOutcome QXMocksOrderOutcome::ofCheck(const fnd::Value& reply) {
    // The client hands on no reply without a numeric code (that is a failure
    // of the request), so only a code that is there can refuse; a reply read
    // without one is read by its order.
    const std::optional<long long> code = JWHTTPSessionManager::respCodeOfReply(reply);
    if (!code || ServerRequest::accepted(reply, ServerRequest::Road::Client)) return ofReply(reply);
    // A refusal carries no order: whether it was paid is still the server's to say.
    return notKnown(ServerError::isSessionCode(*code) ? kNotKnownTillLogin : kNotKnownYet);
}

QXMocksOrderOutcome QXMocksOrderOutcome::ofUnansweredCheck() { return notKnown(kNotKnownYet); }
