/*
 * Each getter reaches the session record through userInfo(), which asks the facade for the login
 * proxy on every call. So the answers follow sign-in and sign-out at once, and nothing is cached.
 * A missing proxy, session or record gives an empty value. Numbers then come out through
 * integerValue, and texts as nullopt, with telphone falling back to "".
 */
#include "account/QXUserAccountInfoProxy.h"

#include "account/QXUserLoginProxy.h"
#include "core/WQClient.h"

QD_REGISTER_CLASS(QXUserAccountInfoProxy);

namespace {

// A pointer to member lets one helper read any Value field; a null record gives an empty Value.
fnd::Value field(const std::shared_ptr<QXUserLoginUserInfoModel>& info, fnd::Value QXUserLoginUserInfoModel::*member) {
    return info ? (*info).*member : fnd::Value();
}

std::optional<std::string> textOf(const fnd::Value& value) {
    // Nil and null both count as absent; any other value, numbers included, is turned into text by
    // stringValue.
    if (value.isNil() || value.isNull()) return std::nullopt;
    return value.stringValue();
}

}  // namespace

// Each link in the chain (proxy, session, record) may be missing, and each is checked before use.
std::shared_ptr<QXUserLoginUserInfoModel> QXUserAccountInfoProxy::userInfo() const {
    auto login = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    auto session = login ? login->userLoginData() : nullptr;
    return session ? session->userInfo : nullptr;
}

long long QXUserAccountInfoProxy::userId() const {
    return field(userInfo(), &QXUserLoginUserInfoModel::userId).integerValue();
}

// Unlike the other texts, the phone is never absent to callers: a missing one reads "".
std::string QXUserAccountInfoProxy::telphone() const { return text(&QXUserLoginUserInfoModel::telphone).value_or(""); }

std::optional<std::string> QXUserAccountInfoProxy::text(fnd::Value QXUserLoginUserInfoModel::*member) const {
    return textOf(field(userInfo(), member));
}

long long QXUserAccountInfoProxy::age() const {
    return field(userInfo(), &QXUserLoginUserInfoModel::age).integerValue();
}

std::optional<std::string> QXUserAccountInfoProxy::sex() const { return text(&QXUserLoginUserInfoModel::sex); }

std::optional<std::string> QXUserAccountInfoProxy::userName() const {
    return text(&QXUserLoginUserInfoModel::userName);
}

std::optional<std::string> QXUserAccountInfoProxy::nickName() const {
    return text(&QXUserLoginUserInfoModel::nickName);
}

std::optional<std::string> QXUserAccountInfoProxy::iconName() const {
    return text(&QXUserLoginUserInfoModel::iconName);
}

std::optional<std::string> QXUserAccountInfoProxy::birthday() const {
    return text(&QXUserLoginUserInfoModel::birthday);
}

std::optional<std::string> QXUserAccountInfoProxy::email() const { return text(&QXUserLoginUserInfoModel::email); }
