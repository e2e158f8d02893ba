/*
 * Builds QXHttpObject envelopes from a server reply or from a transport error. initWithAnswer
 * picks between them and, when given a mapping, stores the mapping's result as `data`. completing
 * wraps that into a request callback. textOr chooses the message to show: the server's refusal
 * text, or the caller's fallback.
 */
#include "core/QXHttpObject.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

QD_REGISTER_CLASS(QXHttpObject);

std::shared_ptr<QXHttpObject> QXHttpObject::initWihResponseJson(const fnd::Value& reply) {
    auto envelope = std::make_shared<QXHttpObject>();
    envelope->respCode = reply.safeObjectForKey("respCode");
    envelope->respDesc = reply.safeObjectForKey("respDesc");
    // A non-nil "error" entry takes the place of "respDesc".
    if (fnd::Value error = reply.safeObjectForKey("error"); !error.isNil()) envelope->respDesc = error;
    envelope->success = reply["success"].boolValue();
    envelope->originalData = reply.safeObjectForKey("data");
    // Read from the key "caheToken" as the reply spells it.
    envelope->cacheToken = reply.safeObjectForKey("caheToken");
    return envelope;
}

std::shared_ptr<QXHttpObject> QXHttpObject::initWihNSError(const net::ErrorPtr& error) {
    auto envelope = std::make_shared<QXHttpObject>();
    envelope->failed = true;
    if (error) {
        // The code becomes decimal text, so an error code of -1001 is stored as "-1001".
        envelope->respCode = std::to_string(error->code());
        envelope->respDesc = error->localizedDescription();
    }
    return envelope;
}

std::shared_ptr<QXHttpObject> QXHttpObject::initWithAnswer(const ServerAnswer& answer, const Mapping& mapping) {
    if (!hasReply(answer)) {
        // The answer's error is consulted only when there is no reply.
        auto envelope = initWihNSError(answer.error().error);
        envelope->sessionEnded = answer.error().sessionEnded();
        return envelope;
    }
    const fnd::Value& reply = replyOf(answer);
    auto envelope = initWihResponseJson(reply);
    // The mapping gets the whole reply dictionary, not just `originalData`.
    if (mapping) envelope->setData(mapping(reply));
    return envelope;
}

std::function<void(const ServerAnswer&)> QXHttpObject::completing(Completion completed, Mapping mapping) {
    return [completed = std::move(completed), mapping = std::move(mapping)](const ServerAnswer& answer) {
        if (completed) completed(initWithAnswer(answer, mapping));
    };
}

// A numeric 0 or the text "0" is not valid; only the exact text "000" is.
bool QXHttpObject::isValid() const { return respCode.isText() && respCode.text() == "000"; }

std::string QXHttpObject::textOr(std::string_view fallback) const {
    if (sessionEnded) return {};
    // With respCode "101" and respDesc "bad", the result is "bad". With "000", a failed envelope,
    // or a refusal without text, the result is the fallback.
    std::string text = failed || isValid() ? std::string() : textfields::textOrEmpty(respDesc);
    return text.empty() ? std::string(fallback) : text;
}

std::string QXHttpObject::description() const {
    return fnd::format("<QXHttpObject respCode=%@ respDesc=%@ success=%d>", respCode, respDesc, success ? 1 : 0);
}
