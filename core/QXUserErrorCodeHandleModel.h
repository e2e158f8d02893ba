// The error road's record: what the HTTP client hands the facade with
// "kForRequestErrorCodeHandleNotification" for a reply whose code is not 0,
// so that the error-code handler can give the reply back to the caller and
// tell the user.
#pragma once

#include <functional>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"

class QXUserErrorCodeHandleModel : public fnd::Object {
public:
    using Callback = std::function<void(const net::DataTaskPtr& task, const fnd::Value& reply)>;

    // The integer value of the reply's "respCode".
    fnd::Value errorNumber;
    // The reply as the caller would have got it (decrypted on encrypted paths).
    fnd::Value responsObject;
    net::DataTaskPtr task;
    // The caller's success block; empty when the caller gave none.
    Callback mCallback;
};
