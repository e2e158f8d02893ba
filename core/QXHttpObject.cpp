#include "core/QXHttpObject.h"

#include "platform/foundation/Format.h"

QD_REGISTER_CLASS(QXHttpObject);

std::shared_ptr<QXHttpObject> QXHttpObject::initWihResponseJson(const fnd::Value& reply) {
    auto envelope = std::make_shared<QXHttpObject>();
    envelope->respCode = reply.safeObjectForKey("respCode");
    envelope->respDesc = reply.safeObjectForKey("respDesc");
    if (fnd::Value error = reply.safeObjectForKey("error"); !error.isNil()) envelope->respDesc = error;
    envelope->success = reply["success"].boolValue();
    envelope->originalData = reply.safeObjectForKey("data");
    envelope->cacheToken = reply.safeObjectForKey("caheToken");
    return envelope;
}

std::shared_ptr<QXHttpObject> QXHttpObject::initWihNSError(const net::ErrorPtr& error) {
    auto envelope = std::make_shared<QXHttpObject>();
    if (error) {
        envelope->respCode = std::to_string(error->code());
        envelope->respDesc = error->localizedDescription();
    }
    return envelope;
}

bool QXHttpObject::isValid() const { return respCode.isText() && respCode.text() == "000"; }

std::string QXHttpObject::description() const {
    return fnd::format("<QXHttpObject respCode=%@ respDesc=%@ success=%d>", respCode, respDesc, success ? 1 : 0);
}
