// The server side of the phone binding for the mock sign-up: the SMS code,
// whether a phone is bound elsewhere, the binding and the phone's password.
// All four paths are encrypted by the shared client. Each completion (when
// one is given) gets one envelope; the caller reads `isValid` and
// `originalData` (the reply's "data").
//
// Registered on the facade under its class name by the user module.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/QXHttpObject.h"
#include "platform/mvc/Proxy.h"
#include "platform/net/DataTask.h"

class QXUserAccountSecurityProxy : public mvc::Proxy {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    // "up5/validateCode/obtain" with {"text", "typ": 1, "func": 3}.
    net::DataTaskPtr requestVerifyCodeWithData(const fnd::Value& data, Completion completed);
    // "up5/user/bindCheck" with {"account": phone}.
    net::DataTaskPtr requestCheckBindStatusWithData(const std::string& phone, Completion completed);
    // "up5/user/bind" with {"account", "type", "code"}.
    net::DataTaskPtr requestBindAccountWithData(const fnd::Value& data, Completion completed);
    // "up5/user/bindPwd" with {"password"}.
    net::DataTaskPtr requestBindPhonePasswdWithData(const fnd::Value& data, Completion completed);
};
