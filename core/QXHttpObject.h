// The reply envelope callers make from a reply dictionary of the HTTP client
// or from a transport error, and hand on to their own callers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class QXHttpObject : public fnd::Object {
public:
    // From a reply: "respCode", "respDesc" (replaced by "error" when there
    // is one), "success", "data" (as `originalData`) and "caheToken".
    static std::shared_ptr<QXHttpObject> initWihResponseJson(const fnd::Value& reply);
    // From an error: its code as decimal text and its text; not a success.
    static std::shared_ptr<QXHttpObject> initWihNSError(const net::ErrorPtr& error);
    // From a request's answer: from its reply, accepted or not, or from its
    // error; `data` is what `mapping` (when there is one) makes of the reply.
    using Mapping = std::function<fnd::Value(const fnd::Value& reply)>;
    static std::shared_ptr<QXHttpObject> initWithAnswer(const ServerAnswer& answer, const Mapping& mapping = nullptr);
    // The callback of a request that hands its answer's envelope to a
    // completion, as the proxies and view models do; a completion that is
    // nothing is not called.
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;
    static std::function<void(const ServerAnswer&)> completing(Completion completed, Mapping mapping = nullptr);

    // The reply's code as it came (the server sends text).
    fnd::Value respCode;
    fnd::Value respDesc;
    bool success = false;
    // What the caller mapped from `originalData`.
    fnd::Value data;
    fnd::Value originalData;
    fnd::Value cacheToken;

    // Made from a transport error: no reply of the server was read.
    bool failed = false;
    // The reply was dropped because the login session it was asked under
    // has ended (also `failed`): it ends what waits, and says nothing.
    bool sessionEnded = false;

    // The code is the text "000" (a numeric code never is).
    bool isValid() const;
    // The text of a refusal when the server sent one, else the fallback: the
    // caller's own wording of the failure, also for a transport error (whose
    // description is for the log) and for an accepted reply whose data the
    // caller could not use; nothing for an ended session.
    std::string textOr(std::string_view fallback) const;
    void setData(fnd::Value value) { data = std::move(value); }

    std::string description() const override;
};
