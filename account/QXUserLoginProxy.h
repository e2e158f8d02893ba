// Logs a user in (account and password, or a social account) and owns the
// login session, which is nothing but user-defaults entries: the reply's
// data, token and user record as JSON text ("UserLoginDataKey",
// "UserLoginTokenKey", "UserLoginUserInfoKey"), the older flat keys and the
// login-type record. Every request then carries the stored token.
//
// A reply becomes the session only when its code is 0 and it carries the
// user's id and token, and its record is of a sane size (64 KB of JSON);
// anything else stores nothing and completes as a failure. The session is
// written as one step (QXUserSessionStore.h); on registration a stored token
// without its user record is dropped. Registered on the facade as
// "QXUserLoginProxy".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "account/QXUserLoginDataModel.h"
#include "core/QXHttpObject.h"
#include "platform/mvc/Proxy.h"

class QXUserLoginProxy : public mvc::Proxy {
public:
    // Runs on the UI thread with the envelope; nothing for a refused password (994-996).
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& result)>;

    // The session record last parsed from the user defaults.
    std::shared_ptr<QXUserLoginDataModel> mUserDataModel;
    // Whether the stored session was written since it was parsed.
    bool mIsNeedUpdate = false;

    // Posts {"uName", "password"} to "up5/user/login". A refused password
    // (994, 995, 996, whose text the error-code handler shows) completes with
    // nothing. Without a completion a reply stores nothing.
    void loginWithAccount(const std::string& account, const std::string& password, Completion completed);
    // Posts {"thirdPartyType", "thirdPartyId", "nickname", "sex", "iconName"} to "up5/user/tlogin".
    void thirdPartyLoginWithParameters(const fnd::Value& parameters, Completion completed);

    // The stored session, parsed again after each save; nothing when none is stored.
    std::shared_ptr<QXUserLoginDataModel> userLoginData();
    // The stored user record as a dictionary; nothing when none is stored.
    fnd::Value fecthUserInfoMap() const;
    // Stores a reply's data as the session (nothing for nothing).
    void saveUserLoginData(const fnd::Value& data);
    // Mirrors the session into the older flat keys and the login-type record.
    void adaptOldInterfaceAndData(const fnd::Value& request);
    // Writes an entry of the user defaults (nothing removes it) and synchronises.
    void updateDataWithKey(std::string_view key, const fnd::Value& value);
    fnd::Value fetchDatawWithKey(std::string_view key) const;
    void checkRelogin(const fnd::Value&) {}

    void onRegister() override;

    // Whether a reply's data is a session: the user's id and a token.
    static bool carriesSession(const fnd::Value& data);
    // Whether a session record is small enough to be stored.
    static bool fitsTheStore(const fnd::Value& data);

private:
    void postLogin(const std::string& path, const fnd::Value& request, bool refusalsGiveNothing, Completion completed);
    void handleLoginAnswer(const ServerAnswer& answer, const fnd::Value& request, bool refusalsGiveNothing,
                           const Completion& completed);
};
