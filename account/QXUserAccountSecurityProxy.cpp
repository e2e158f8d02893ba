/*
 * Each request is a ServerRequest to one fixed path, with its completion wrapped by
 * QXHttpObject::completing so the caller gets a single envelope.
 */
#include "account/QXUserAccountSecurityProxy.h"

#include "core/ServerRequest.h"

QD_REGISTER_CLASS(QXUserAccountSecurityProxy);

net::DataTaskPtr QXUserAccountSecurityProxy::requestVerifyCodeWithData(const fnd::Value& data, Completion completed) {
    return ServerRequest{"up5/validateCode/obtain", data}.send(QXHttpObject::completing(std::move(completed)));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestCheckBindStatusWithData(const std::string& phone,
                                                                            Completion completed) {
    // Only the phone is sent, under "account", unlike the other three, which send the caller's
    // dictionary as given.
    return ServerRequest{"up5/user/bindCheck", fnd::Dictionary{{"account", phone}}}.send(
        QXHttpObject::completing(std::move(completed)));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestBindAccountWithData(const fnd::Value& data, Completion completed) {
    return ServerRequest{"up5/user/bind", data}.send(QXHttpObject::completing(std::move(completed)));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestBindPhonePasswdWithData(const fnd::Value& data,
                                                                            Completion completed) {
    return ServerRequest{"up5/user/bindPwd", data}.send(QXHttpObject::completing(std::move(completed)));
}
