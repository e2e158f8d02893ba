// "vcode": the older account screens ask the server to send a verification
// code to an account, and their get-code button counts down once it went.
#pragma once

#include <functional>
#include <memory>
#include <string>

class YVCodeCountdown;

class YVCodeRequest {
public:
    // Asks for a code for the purpose `func` ("1" registration, "2" recovery,
    // "3" binding) to the account of type `typ` ("1" phone, "2" e-mail).
    // Success shows the reply's text and starts the countdown; a refusal
    // shows its text when `showsRefusal` says so (always when it is
    // nothing); a transport failure shows `networkFailureText`. Nothing is
    // shown once the countdown (and so its screen) is gone. Nothing is sent
    // while the countdown's last request is out.
    static void requestCode(const std::string& func, const std::string& typ, const std::string& account,
                            const std::shared_ptr<YVCodeCountdown>& countdown,
                            std::function<bool(long long respCode)> showsRefusal, std::string networkFailureText);
};
