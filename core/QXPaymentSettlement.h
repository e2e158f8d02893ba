// How a payment proxy settles the results that arrive for its payments. A
// result from the payment application, or from any URL that claims to be
// one, is provisional: a success is only announced (and the caller told
// YES) once the server confirms the order is paid; until it does, the
// person sees "正在处理中" and the caller NO. A failure is shown but settles
// nothing (any application can claim one), so a later success for the order
// is still confirmed and shown. Every arrival for an order whose payment was
// confirmed (or is being confirmed) shows nothing new.
//
// One payment at a time: `begin` replaces a pending callback, which is let
// go without a call (and a new payment of a settled order takes results for
// it again), so a caller keeps what its payment holds (an order on its way)
// in the callback itself, where letting it go ends it. The pending callback
// is called once, by the first arrival, before the result is shown.
//
// A confirmation asked under a login session that has ended since (退出登录,
// another login) says nothing of the order, and nothing is shown to whoever
// is logged in now: the order is not settled (a later arrival asks again),
// and the payment it arrived for, if still pending, is let go without a
// call, which ends what its caller holds, so that the next payment may go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Object.h"

class QXPaymentSettlement : public fnd::Object {
public:
    using Callback = std::function<void(bool success)>;
    // Asks the server whether the order is paid; always answers: paid or
    // not, or nothing when the session it was asked under has ended.
    using Confirm =
        std::function<void(const std::string& orderSn, std::function<void(std::optional<bool> paid)> answer)>;
    // Shows the settled outcome's text.
    using Show = std::function<void(const std::string& text)>;

    // What the payment application said.
    struct Result {
        std::string text;
        bool success = false;
    };

    static constexpr const char* kUnconfirmed = "正在处理中";

    explicit QXPaymentSettlement(Confirm confirm) : confirm_(std::move(confirm)) {}

    void begin(std::optional<std::string> orderSn, Callback callback);
    // A result arrived; `orderSn` is the order it names, if it names one
    // (else it is taken for the payment last begun).
    void arrive(const std::optional<std::string>& orderSn, const Result& result, const Show& show);

    // The pending payment's result handler; dropped after one use.
    Callback mCallback;

private:
    void finish(bool success, const std::string& text, const Show& show);

    Confirm confirm_;
    std::optional<std::string> currentOrder_;
    std::set<std::string> settled_;
    // Counts the payments begun, so that an arrival's answer knows whether its payment is still pending.
    std::uint64_t begun_ = 0;
};
