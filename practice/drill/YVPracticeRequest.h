// One request of the question-practice screens (and the score reports they
// open) through the older request helper:
// the API base URL followed by the path, the parameters as JSON text in the
// form field "data" ("{}" when they cannot be written). Exactly one block
// runs, on the main thread; the reply is handed over whatever its
// "respCode" says, and `succeeded` tells the accepted ones apart.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class YVPracticeRequest {
public:
    using Reply = std::function<void(const fnd::Value& reply)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    static void post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);
    // "respCode" present and reading as the integer 0.
    static bool succeeded(const fnd::Value& reply);
};
