// The server calls of the older account screens and how they read replies.
// Such a screen posts through the old-style helper (the API base URL
// followed by the path, the parameters' JSON text in the form field "data")
// or the shared client, and reads "respCode" as an integer (0 is success)
// and "respDesc" as the text to show. Replies are logged by path, code and
// text only: the parameters and the reply's data may carry an account or a
// password.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class YVAccountRequest {
public:
    using Reply = std::function<void(long long respCode, const std::string& respDesc)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    // Through YVNetWorkTool, with the absolute URL of the path.
    static void postOldStyle(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);
    // Through the shared client, with the path relative to its base URL.
    static void post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);

    static long long respCodeOf(const fnd::Value& reply);
    static std::string respDescOf(const fnd::Value& reply);
};
