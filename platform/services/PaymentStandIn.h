// The base of the payment stand-ins (WeChat Pay, Alipay), which cannot exist
// here. They record what they are asked (calls(), one log line each) and
// answer a payment, never inside the call, with a result code:
//   - the next code a test scripted (scriptResultCode), else
//   - what the answerer decides (a run with a window, or a script, asks the
//     person: pay, cancel or fail), else
//   - paid.
// A paid payment is first told to the merchant's server through the payment
// notice (as the payment platform's own server tells it), and only once that
// is done does the result travel back to the application: by the return
// route as a URL through the application's URL routing, as on the device.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/services/StandInService.h"

namespace services {

enum class PaymentChoice { Pay, Cancel, Fail };

class PaymentStandIn : public StandInService {
public:
    // Decides an unscripted payment: told what is being paid; calls `answer` once.
    using Answerer = std::function<void(const std::string& title, std::function<void(PaymentChoice)> answer)>;
    // Hands a URL to the application as the payment application returning to it would.
    using ReturnRoute = std::function<void(const std::string& url, const std::string& sourceApplication)>;
    // Tells the merchant's server of a payment made; calls `done` when it has answered (or failed to).
    using PaymentNotice = std::function<void(const fnd::Dictionary& notice, std::function<void()> done)>;

    void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    void setReturnRoute(ReturnRoute route) { returnRoute_ = std::move(route); }
    void setPaymentNotice(PaymentNotice notice) { notice_ = std::move(notice); }
    bool hasReturnRoute() const { return static_cast<bool>(returnRoute_); }

    // The result code of the next payment, in the service's own codes.
    void scriptResultCode(int code) { scripted_.push_back(code); }

protected:
    explicit PaymentStandIn(std::string service) : StandInService(std::move(service)) {}

    // Decides the payment's result code and hands it to `then` on the main
    // queue; a paid one after the notice (`notice`) was told and answered.
    void settle(const std::string& title, fnd::Dictionary notice, std::function<void(int code)> then);
    // The URL back into the application; false when no route is set (logged).
    bool returnToApplication(const std::string& url, const std::string& sourceApplication);

    virtual int resultCodeFor(PaymentChoice choice) const = 0;
    virtual bool isPaid(int code) const = 0;

    // Forgets the scripted codes, the answerer, the route and the notice.
    void resetPayment();

private:
    void finish(int code, fnd::Dictionary notice, std::function<void(int code)> then);

    std::deque<int> scripted_;
    Answerer answerer_;
    ReturnRoute returnRoute_;
    PaymentNotice notice_;
};

}  // namespace services
