#include "platform/services/WeChatService.h"

#include <charconv>
#include <string_view>

#include "platform/foundation/Settings.h"

namespace services {

namespace {

constexpr const char* kSourceApplication = "com.tencent.xin";

// The integer after "ret=" in the query; `fallback` when there is none.
int returnCode(std::string_view url, int fallback) {
    auto query = url.find('?');
    if (query == std::string_view::npos) return fallback;
    std::string_view rest = url.substr(query + 1);
    while (!rest.empty()) {
        std::string_view pair = rest.substr(0, rest.find('&'));
        rest = pair.size() < rest.size() ? rest.substr(pair.size() + 1) : std::string_view();
        if (pair.starts_with("ret=")) {
            int code = fallback;
            auto digits = pair.substr(4);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
            // The whole value must be digits (with an optional '-'), so "ret=5x" and "ret=" give
            // the fallback. Only the first "ret=" pair counts.
            return error == std::errc() && end == digits.data() + digits.size() ? code : fallback;
        }
    }
    return fallback;
}

}  // namespace

WeChatService& WeChatService::shared() {
    static WeChatService service;
    return service;
}

void WeChatService::registerApp(const std::string& appId) {
    log_.record("registerApp", {{"appId", appId}});
    appId_ = appId;
}

bool WeChatService::sendReq(const WeChatPayRequest& request) {
    log_.record("sendReq", {{"partnerId", request.partnerId},
                            {"prepayId", request.prepayId},
                            {"nonceStr", request.nonceStr},
                            {"timeStamp", static_cast<long long>(request.timeStamp)},
                            {"package", request.package},
                            {"sign", request.sign}});
    fnd::Dictionary notice{{"channel", "wechat"}, {"prepayid", request.prepayId}, {"result_code", "SUCCESS"}};
    // The settled code becomes the return URL, handed back as if sent by the WeChat application.
    settle("微信支付 · " + request.prepayId, std::move(notice), [this](int code) {
        returnToApplication(returnScheme() + "://pay/?returnKey=&ret=" + std::to_string(code), kSourceApplication);
    });
    // Reports sent whatever the outcome; the result only arrives later through the return URL.
    return true;
}

bool WeChatService::handleOpenURL(const std::string& url, WeChatDelegate* delegate) {
    // Every URL is recorded, including ones this method refuses.
    log_.record("handleOpenURL", {{"url", url}});
    const std::string scheme = returnScheme();
    const std::string prefix = scheme + "://";
    // Without an id or a setting the scheme is empty, and the prefix would be just "://". Refusing
    // here keeps foreign URLs out.
    if (scheme.empty() || !url.starts_with(prefix)) return false;
    std::string_view rest = std::string_view(url).substr(prefix.size());
    WeChatResponse response;
    // "pay…" is a payment; "platformId=wechat…" or "sendmsg…" is a share; anything else stays
    // Other but still reaches the delegate.
    if (rest.starts_with("pay")) response.kind = WeChatResponse::Kind::Pay;
    else if (rest.starts_with("platformId=wechat") || rest.starts_with("sendmsg"))
        response.kind = WeChatResponse::Kind::Share;
    // A URL without a valid "ret=" reports an error (-1).
    response.errCode = returnCode(url, kError);
    // With no delegate the URL is still claimed, and the response is lost.
    if (delegate) delegate->onResp(response);
    return true;
}

std::string WeChatService::returnScheme() const {
    return appId_.empty() ? fnd::Settings::shared().string("wechat.appId") : appId_;
}

int WeChatService::resultCodeFor(PaymentChoice choice) const {
    switch (choice) {
    case PaymentChoice::Pay: return kSuccess;
    case PaymentChoice::Cancel: return kUserCancel;
    case PaymentChoice::Fail: return kError;
    }
    // Reached only for a value outside the enum's three choices.
    return kError;
}

void WeChatService::reset() {
    resetPayment();
    // With the id cleared, the scheme falls back to the "wechat.appId" setting.
    appId_.clear();
}

}  // namespace services
