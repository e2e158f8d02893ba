#include "account/YVAccountRequest.h"

#include "account/YVCodeCountdown.h"
#include "core/JWHTTPSessionManager.h"
#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/StatusHUD.h"

namespace {

// Logs the outcome by code and text, then hands it on (when someone listens).
std::function<void(const fnd::Value&)> replyHandler(std::string path, YVAccountRequest::Reply reply) {
    return [path, reply](const fnd::Value& dictionary) {
        long long code = YVAccountRequest::respCodeOf(dictionary);
        std::string desc = YVAccountRequest::respDescOf(dictionary);
        fnd::log("%@: %lld %@", path, code, desc);
        if (reply) reply(code, desc);
    };
}

std::function<void(const net::ErrorPtr&)> failureHandler(std::string path, YVAccountRequest::Failure failure) {
    return [path, failure](const net::ErrorPtr& error) {
        fnd::log("%@ failed: %@", path, error ? error->localizedDescription() : std::string());
        if (failure) failure(error);
    };
}

}  // namespace

void YVAccountRequest::postOldStyle(const std::string& path, const fnd::Value& parameters, Reply reply,
                                    Failure failure) {
    std::string url = fnd::format("%@%@", QXSystemConfig::sharedQXSystemConfig()->APIUrl(), path);
    auto text = QXSimpleAPI::objectConvertJson(parameters);
    fnd::Value fields(fnd::Dictionary{{"data", text ? fnd::Value(*text) : fnd::Value("{}")}});
    YVNetWorkTool::postHttpResquestWithUrl(url, fields, replyHandler(path, std::move(reply)),
                                           failureHandler(path, std::move(failure)));
}

void YVAccountRequest::post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure) {
    auto onReply = replyHandler(path, std::move(reply));
    auto onFailure = failureHandler(path, std::move(failure));
    JWHTTPSessionManager::sharedManager()->POST(
        path, parameters, [onReply](const net::DataTaskPtr&, const fnd::Value& dictionary) { onReply(dictionary); },
        [onFailure](const net::DataTaskPtr&, const net::ErrorPtr& error) { onFailure(error); });
}

long long YVAccountRequest::respCodeOf(const fnd::Value& reply) {
    return reply.safeObjectForKey("respCode").integerValue();
}

std::string YVAccountRequest::respDescOf(const fnd::Value& reply) {
    fnd::Value desc = reply.safeObjectForKey("respDesc");
    return desc.isNil() ? std::string() : desc.stringValue();
}

void YVAccountRequest::requestCode(const std::string& func, const std::string& typ, const std::string& account,
                                   const std::shared_ptr<YVCodeCountdown>& countdown,
                                   std::function<bool(long long)> showsRefusal, std::string networkFailureText) {
    std::weak_ptr<YVCodeCountdown> weak = countdown;
    fnd::Value parameters(fnd::Dictionary{{"typ", typ}, {"text", account}, {"func", func}});
    postOldStyle(
        "vcode", parameters,
        [weak, showsRefusal = std::move(showsRefusal)](long long code, const std::string& desc) {
            auto running = weak.lock();
            if (!running) return;
            if (code == 0) {
                ui::StatusHUD::showSuccessWithStatus(desc);
                running->start();
            } else if (!showsRefusal || showsRefusal(code)) {
                ui::StatusHUD::showErrorWithStatus(desc);
            }
        },
        [weak, text = std::move(networkFailureText)](const net::ErrorPtr&) {
            if (weak.lock()) ui::StatusHUD::showErrorWithStatus(text);
        });
}
