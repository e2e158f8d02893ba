// Answers who the signed-in user is (id, phone, profile) from the login
// proxy's session record, read at each call. Registered on the facade as
// "kQXUserAccountInfoProxy".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/QXUserLoginUserInfoModel.h"
#include "core/CurrentUserInfo.h"
#include "platform/mvc/Proxy.h"

class QXUserAccountInfoProxy : public mvc::Proxy, public CurrentUserInfo {
public:
    // 0 when there is no record or no id.
    long long userId() const override;
    // "" when absent.
    std::string telphone() const override;
    // 0 when absent.
    long long age() const;
    std::optional<std::string> sex() const;
    std::optional<std::string> userName() const;
    std::optional<std::string> nickName() const;
    std::optional<std::string> iconName() const;
    std::optional<std::string> birthday() const;
    std::optional<std::string> email() const;

private:
    std::shared_ptr<QXUserLoginUserInfoModel> userInfo() const;
    std::optional<std::string> text(fnd::Value QXUserLoginUserInfoModel::*member) const;
};
