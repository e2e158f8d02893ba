// The older account form of a post, kept only for the question toolbar until
// it moves onto ServerRequest; new code posts through ServerRequest.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class YVAccountRequest {
public:
    // The reply's code (0 for success) and text, whatever the code.
    using Reply = std::function<void(long long respCode, const std::string& respDesc)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    // By the old-style road.
    static void postOldStyle(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);
};
