#include "core/QXPaymentSettlement.h"

#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"

void QXPaymentSettlement::begin(std::optional<std::string> orderSn, Callback callback) {
    // Paying an order again (after a cancel, say) opens it to results once more.
    if (orderSn) settled_.erase(*orderSn);
    currentOrder_ = std::move(orderSn);
    mCallback = std::move(callback);
    ++begun_;
}

void QXPaymentSettlement::arrive(const std::optional<std::string>& orderSn, const Result& result, const Show& show) {
    const std::string order = orderSn.value_or(currentOrder_.value_or(""));
    if (!order.empty() && settled_.contains(order)) {
        fnd::log("payment result for order %@ already settled", order);
        return;
    }
    if (!result.success) {
        // Not settled: a failure is anyone's to claim, and the real result may follow.
        finish(false, result.text, show);
        return;
    }
    if (order.empty() || !confirm_) {
        finish(false, kUnconfirmed, show);
        return;
    }
    settled_.insert(order);
    const std::uint64_t payment = begun_;
    confirm_(order, fnd::bindToOwner<std::optional<bool>>(
                        this, [this, order, payment, text = result.text, show](std::optional<bool> paid) {
                            if (!paid) {
                                // Asked under a session that has ended: nothing is known, nothing
                                // is said, and the payment is let go uncalled, ending its caller's wait.
                                settled_.erase(order);
                                if (payment == begun_) mCallback = nullptr;
                                return;
                            }
                            // An order the server has not seen paid may be confirmed by a later arrival.
                            if (!*paid) settled_.erase(order);
                            finish(*paid, *paid ? text : kUnconfirmed, show);
                        }));
}

void QXPaymentSettlement::finish(bool success, const std::string& text, const Show& show) {
    if (mCallback) std::exchange(mCallback, nullptr)(success);
    if (show) show(text);
}
