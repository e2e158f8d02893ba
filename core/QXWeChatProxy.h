// The WeChat service adapter. Registered on the facade as "QXWeChatProxy";
// the WeChat service's delegate.
//
// `handlePayData` keeps the caller's callback (one payment at a time) and
// sends the pay request made from the order's "partnerid", "prepayid",
// "noncestr", "timestamp", "packageValue" and "sign"; the order's "orderSn"
// names the payment. The result returns by URL (`HandleOpenURLl`) to
// `onResp`: pay results are settled by QXPaymentSettlement (a success only
// once the server confirms the order) and shown in an alert "微信支付结果" with
// "确定"; share results show "微信分享结果" with "好", except a cancel.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/QXPaymentSettlement.h"
#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"
#include "platform/services/WeChatService.h"

class QXWeChatProxy : public mvc::Proxy, public services::WeChatDelegate {
public:
    using Callback = QXPaymentSettlement::Callback;

    void handlePayData(const fnd::Value& payData, Callback callback);
    // Takes a URL that came back from the WeChat application; true when handled.
    virtual bool HandleOpenURLl(const std::string& url);
    void onResp(const services::WeChatResponse& response) override;
    void onReq() override {}

    // Registers the application's WeChat id with the service.
    void Register();
    void unRegister() {}
    void Sleep() {}
    void Wakeup() {}

    // The pay result table: the text shown and whether it is a success.
    static QXPaymentSettlement::Result payResultForCode(int errCode);
    // The share result's text; nothing for a cancel (-2), which shows nothing.
    static std::optional<std::string> shareResultText(int errCode);

private:
    QXPaymentSettlement& settlement();

    std::shared_ptr<QXPaymentSettlement> settlement_;
};
