// The Alipay service as the application sees it; a stand-in
// (PaymentStandIn) answers.
//
// `payOrder` hands a signed order text to the Alipay application. Its result
// dictionary ({"resultStatus", "memo", "result"}) comes back as the URL
// "<scheme>://safepay/?<percent-encoded JSON {"memo": result, "requestType":
// "safepay"}>" through the application's URL routing, which hands it to
// `processOrderWithPaymentResult`; without a return route (no Alipay
// application: the web payment) it goes to the pay call's own completion.
// "platformapi" returns are authorisation results (`processAuthResult`).
//
// Result statuses: 9000 paid, 8000 processing, 4000 failed, 6001 cancelled by
// the user, 6002 network error; the person's choices give 9000, 6001, 4000.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/services/PaymentStandIn.h"

namespace services {

class AlipayService : public PaymentStandIn {
public:
    AlipayService() : PaymentStandIn("alipay service") {}
    static AlipayService& shared();

    static constexpr int kPaid = 9000;
    static constexpr int kFailed = 4000;
    static constexpr int kUserCancel = 6001;

    using Completion = std::function<void(const fnd::Value& resultDic)>;

    void payOrder(const std::string& orderString, const std::string& fromScheme, Completion completion);
    // The result inside a "safepay" return URL, to the completion (inside the
    // call); a URL without one calls nothing.
    void processOrderWithPaymentResult(const std::string& url, const Completion& completion);
    // The result inside a "platformapi" return URL, the same way.
    void processAuthResult(const std::string& url, const Completion& completion);

    // The value of `key="…"` in a signed order text; nothing when absent.
    static std::optional<std::string> orderField(std::string_view orderString, std::string_view key);
    // The return URL that carries a result dictionary.
    static std::string returnURL(const std::string& scheme, const fnd::Value& resultDic);

    void reset() { resetPayment(); }

protected:
    int resultCodeFor(PaymentChoice choice) const override;
    bool isPaid(int code) const override { return code == kPaid; }

private:
    void processResult(const char* operation, const std::string& url, const Completion& completion);
};

}  // namespace services
