#include "account/QXUserAccountSecurityProxy.h"

#include "account/QXEnvelopeRequest.h"

QD_REGISTER_CLASS(QXUserAccountSecurityProxy);

net::DataTaskPtr QXUserAccountSecurityProxy::requestVerifyCodeWithData(const fnd::Value& data, Completion completed) {
    return QXEnvelopeRequest::post("up5/validateCode/obtain", data, nullptr, std::move(completed));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestCheckBindStatusWithData(const std::string& phone,
                                                                            Completion completed) {
    return QXEnvelopeRequest::post("up5/user/bindCheck", fnd::Value(fnd::Dictionary{{"account", phone}}), nullptr,
                                   std::move(completed));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestBindAccountWithData(const fnd::Value& data, Completion completed) {
    return QXEnvelopeRequest::post("up5/user/bind", data, nullptr, std::move(completed));
}

net::DataTaskPtr QXUserAccountSecurityProxy::requestBindPhonePasswdWithData(const fnd::Value& data,
                                                                            Completion completed) {
    return QXEnvelopeRequest::post("up5/user/bindPwd", data, nullptr, std::move(completed));
}
