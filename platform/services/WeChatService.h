// The WeChat service (payments, and the returns of WeChat shares) as the
// application sees it; a stand-in (PaymentStandIn) answers.
//
// A pay request leaves for the WeChat application; its result comes back
// as the URL "<appId>://pay/?returnKey=&ret=<code>" through the application's
// URL routing, which hands it to handleOpenURL with a delegate; the
// delegate's onResp gets the response. Without a return route (no WeChat
// application to return from) nothing comes back.
//
// The return URL's scheme is the registered application id, or the
// application's WeChat id ("wechat.appId") when nothing registered one.
//
// Codes: 0 success, -1 error, -2 cancelled by the user, -3 sending failed,
// -4 authorisation refused, -5 unsupported; the person's choices give 0
// (pay), -2 (cancel) and -1 (fail).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/PaymentStandIn.h"

namespace services {

struct WeChatPayRequest {
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
};

struct WeChatResponse {
    enum class Kind { Pay, Share, Other };
    Kind kind = Kind::Other;
    int errCode = 0;
};

// `WXApiDelegate`: what the service tells about requests and responses.
class WeChatDelegate {
public:
    virtual ~WeChatDelegate() = default;
    virtual void onReq() {}
    virtual void onResp(const WeChatResponse& response) = 0;
};

class WeChatService : public PaymentStandIn {
public:
    WeChatService() : PaymentStandIn("wechat service") {}
    static WeChatService& shared();

    static constexpr int kSuccess = 0;
    static constexpr int kError = -1;
    static constexpr int kUserCancel = -2;

    void registerApp(const std::string& appId);
    const std::string& appId() const { return appId_; }

    // Switches to the WeChat application with the request; true when sent.
    bool sendReq(const WeChatPayRequest& request);
    // A URL from the WeChat application: its response goes to the delegate.
    // False for a URL that is not a WeChat return of this application.
    bool handleOpenURL(const std::string& url, WeChatDelegate* delegate);

    void reset();

protected:
    int resultCodeFor(PaymentChoice choice) const override;
    bool isPaid(int code) const override { return code == kSuccess; }

private:
    // The application's WeChat URL scheme: the registered id, else the setting "wechat.appId".
    std::string returnScheme() const;

    std::string appId_;
};

}  // namespace services
