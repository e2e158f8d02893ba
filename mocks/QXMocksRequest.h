// How the mock proxies post to the server: one request, one answer. The
// answer is the reply's "data" when the server accepted the request
// ("respCode" 0), else why not: refused (another code, with the server's
// "respDesc") or not delivered (the transfer failed, the reply was
// unreadable). A refusal also goes the error road first, where the
// account's handler shows its alert or asks for a login; the callback then
// hears it as a failure, never as an empty success.
//
// The callback runs once, on the UI thread, never inside the call; give it
// an owner-bound block (fnd::bindToOwner) when it uses its owner.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

struct QXMocksRequestError {
    bool refused = false;  // the server answered with another code
    std::string message;   // the server's respDesc when refused (may be empty); the transport's text otherwise
};

using QXMocksReply = fnd::Result<fnd::Value, QXMocksRequestError>;

// Posts the parameters to the path (relative to the API base URL).
void QXMocksPost(std::string_view path, const fnd::Value& parameters, std::function<void(QXMocksReply)> done);
