// The server calls of the older account screens and how they read replies.
// Such a screen posts through the old-style helper (the API base URL
// followed by the path, the parameters' JSON text in the form field "data")
// or the shared client, and reads "respCode" as an integer (0 is success)
// and "respDesc" as the text to show. Replies are logged by path, code and
// text only: the parameters and the reply's data may carry an account or a
// password.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

class YVCodeCountdown;

class YVAccountRequest {
public:
    using Reply = std::function<void(long long respCode, const std::string& respDesc)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    // Through YVNetWorkTool, with the absolute URL of the path.
    static void postOldStyle(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);
    // Through the shared client, with the path relative to its base URL.
    static void post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure);

    // "vcode": asks the server to send a code for the purpose `func` ("1"
    // registration, "2" recovery) to the account of type `typ` ("1" phone,
    // "2" e-mail). Success shows the reply's text and starts the countdown; a
    // refusal shows its text when `showsRefusal` says so; a transport failure
    // shows `networkFailureText`. Nothing is shown once the countdown (and so
    // its screen) is gone.
    static void requestCode(const std::string& func, const std::string& typ, const std::string& account,
                            const std::shared_ptr<YVCodeCountdown>& countdown,
                            std::function<bool(long long respCode)> showsRefusal, std::string networkFailureText);

    static long long respCodeOf(const fnd::Value& reply);
    static std::string respDescOf(const fnd::Value& reply);
};
