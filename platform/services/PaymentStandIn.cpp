/*
 * Decides a payment's result code from the scripted queue, then the answerer, then a default of
 * paid, and hands it to finish through the main queue. For a paid code, finish sends the merchant
 * notice before passing the code to the caller's continuation.
 */
#include "platform/services/PaymentStandIn.h"

#include <memory>
#include <utility>

#include "platform/foundation/Dispatch.h"

namespace services {

void PaymentStandIn::settle(const std::string& title, fnd::Dictionary notice, std::function<void(int code)> then) {
    if (!scripted_.empty()) {
        int code = scripted_.front();
        scripted_.pop_front();
        fnd::dispatchAsyncMain([this, code, notice = std::move(notice), then = std::move(then)]() mutable {
            finish(code, std::move(notice), std::move(then));
        });
        return;
    }
    if (!answerer_) {
        fnd::dispatchAsyncMain([this, notice = std::move(notice), then = std::move(then)]() mutable {
            finish(resultCodeFor(PaymentChoice::Pay), std::move(notice), std::move(then));
        });
        return;
    }
    // The answerer is asked once and may answer once; later answers are ignored.
    auto pending = std::make_shared<std::function<void(int)>>(
        [this, notice = std::move(notice), then = std::move(then)](int code) mutable {
            finish(code, std::move(notice), std::move(then));
        });
    // The continuation sits in a shared slot that the first answer empties with std::exchange, so
    // any later call of answer finds it null and returns. The code is computed now; finish runs
    // later on the main queue.
    answerer_(title, [this, pending](PaymentChoice choice) {
        if (!*pending) return;
        auto answer = std::exchange(*pending, nullptr);
        fnd::dispatchAsyncMain([answer, code = resultCodeFor(choice)] { answer(code); });
    });
}

void PaymentStandIn::finish(int code, fnd::Dictionary notice, std::function<void(int code)> then) {
    log_.record("result", {{"code", code}});
    // A code that is not paid, or a missing notice handler, goes straight to the continuation,
    // synchronously within finish.
    if (!isPaid(code) || !notice_) {
        if (then) then(code);
        return;
    }
    log_.record("notice", notice);
    // The continuation waits for the notice handler's done and then runs on the main queue.
    notice_(notice, [then, code] {
        fnd::dispatchAsyncMain([then, code] {
            if (then) then(code);
        });
    });
}

bool PaymentStandIn::returnToApplication(const std::string& url, const std::string& sourceApplication) {
    log_.record("return", {{"url", url}, {"sourceApplication", sourceApplication}});
    if (!returnRoute_) return false;
    returnRoute_(url, sourceApplication);
    return true;
}

void PaymentStandIn::resetPayment() {
    scripted_.clear();
    answerer_ = nullptr;
    returnRoute_ = nullptr;
    notice_ = nullptr;
    log_.clear();
}

}  // namespace services
