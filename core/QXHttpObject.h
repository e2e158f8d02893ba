// The reply envelope callers make from a reply dictionary of the HTTP client
// or from a transport error, and hand on to their own callers.
#pragma once

#include <memory>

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

    // The reply's code as it came (the server sends text).
    fnd::Value respCode;
    fnd::Value respDesc;
    bool success = false;
    // What the caller mapped from `originalData`.
    fnd::Value data;
    fnd::Value originalData;
    fnd::Value cacheToken;

    // The code is the text "000" (a numeric code never is).
    bool isValid() const;
    void setData(fnd::Value value) { data = std::move(value); }

    std::string description() const override;
};
