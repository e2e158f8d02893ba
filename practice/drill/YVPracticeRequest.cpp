#include "practice/drill/YVPracticeRequest.h"

#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Format.h"

void YVPracticeRequest::post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure) {
    fnd::Dictionary form;
    form.set("data", QXSimpleAPI::objectConvertJson(parameters).value_or("{}"));
    std::string url = fnd::format("%@%@", QXSystemConfig::sharedQXSystemConfig()->APIUrl(), path);
    YVNetWorkTool::postHttpResquestWithUrl(url, fnd::Value(form), std::move(reply), std::move(failure));
}

bool YVPracticeRequest::succeeded(const fnd::Value& reply) {
    fnd::Value code = reply.safeObjectForKey("respCode");
    return !code.isNil() && code.integerValue() == 0;
}
