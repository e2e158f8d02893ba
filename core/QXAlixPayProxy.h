// The Alipay service adapter. Registered on the facade as "QXAlixPayProxy".
//
// `handlePayData` keeps the caller's callback (one payment at a time) and
// asks the service to pay the signed order text with the return scheme
// "alipayquorexdurel". Results arrive through the pay call's completion or a
// returning URL (`handleResultUrl`: host "safepay" a payment result,
// "platformapi" an authorisation result, anything else ignored) and go to
// `handleResultMap`, which settles them by QXPaymentSettlement (a 9000 only
// counts once the server confirms the order named in the result) and shows
// the alert "支付宝结果" with "确定".
#pragma once

#include <memory>
#include <string>

#include "core/QXPaymentSettlement.h"
#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"

class QXAlixPayProxy : public mvc::Proxy {
public:
    using Callback = QXPaymentSettlement::Callback;

    static constexpr const char* kReturnScheme = "alipayquorexdurel";

    void handlePayData(const std::string& order, Callback callback);
    // Looks at an incoming URL; true when it was an Alipay return.
    virtual bool handleResultUrl(const std::string& url);
    void handleResultMap(const fnd::Value& resultDic);
    void Sleep() {}
    void Wakeup() {}

    // The result table by "resultStatus" (missing reads as 0): the text (empty
    // for codes outside the table) and whether it is a success.
    static QXPaymentSettlement::Result resultForStatus(long long resultStatus);

private:
    QXPaymentSettlement& settlement();
    // Delivers a result dictionary to this proxy while it lives.
    std::function<void(const fnd::Value&)> resultHandler();

    std::shared_ptr<QXPaymentSettlement> settlement_;
};
