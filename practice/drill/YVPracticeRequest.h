// The older practice form of a post, kept only for the timed screens until
// they move onto ServerRequest; new code posts through ServerRequest.
// Exactly one block runs, on the main thread; the reply is handed over
// whatever its "respCode" says, and `succeeded` tells the accepted ones apart.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class YVPracticeRequest {
public:
    using Reply = std::function<void(const fnd::Value& reply)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    // By the old-style road.
    static void post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);
    // Whether the old-style road accepts the reply.
    static bool succeeded(const fnd::Value& reply);
};
