/*
 * Clears the stored login session and detects a token stored without the rest of its session.
 * removeSession deletes the listed keys and drops cached-reply tokens. It then rewrites the
 * login-type record and blanks the session cookie, all inside one user-defaults batch. Last it
 * signals that the server session changed. dropIncompleteSession calls removeSession only when
 * isIncomplete finds a token without its user entries.
 */
#include "account/QXUserSessionStore.h"

#include "account/YVLoginManager.h"
#include "core/JWHTTPSessionManager.h"
#include "core/ServerSession.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Removed in this order; "name" and the remembered password are not among them.
const char* const kSessionKeys[] = {"UserLoginDataKey",
                                    "UserLoginTokenKey",
                                    "UserLoginUserInfoKey",
                                    "up5/user/login_acheToken",
                                    "ProvinceCount",
                                    "SysMsgCount",
                                    "UserID",
                                    "UserName",
                                    "Provinces",
                                    "UserInfo",
                                    "LoginTypePlist"};

bool holdsText(const fnd::UserDefaults& defaults, const char* key) {
    // A missing key and an empty string both count as absent.
    return !defaults.stringForKey(key).value_or("").empty();
}

}  // namespace

void QXUserSessionStore::removeSession() {
    auto& defaults = fnd::UserDefaults::standard();
    // The batch lives until the method returns, so every write below, the cookie included, falls
    // inside it.
    fnd::UserDefaults::Batch batch(defaults);
    for (const char* key : kSessionKeys) defaults.removeObjectForKey(key);
    // Tokens of this user's cached replies go with the session.
    JWHTTPSessionManager::forgetCacheTokens();

    fnd::Value record = YVLoginManager::loginRead();
    // A missing or non-dictionary record is replaced by an empty one, so the write below always
    // gives {"loginType": ""}.
    if (!record.isDictionary()) record = fnd::Value(fnd::Dictionary{});
    record.mutableDictionary().set("loginType", "");
    YVLoginManager::loginWrite(record);

    defaults.setObject(fnd::Value(fnd::Data{}), "sessionCookies");
    // Replies still on their way belong to the session that ends here.
    ServerSession::changed();
}

bool QXUserSessionStore::isIncomplete() {
    const auto& defaults = fnd::UserDefaults::standard();
    // With no token there is no session to be half of, so an empty store is complete. Token "abc"
    // with no "UserID" gives true.
    if (!holdsText(defaults, "UserLoginTokenKey")) return false;
    return !holdsText(defaults, "UserLoginUserInfoKey") || !holdsText(defaults, "UserID") ||
           !holdsText(defaults, "UserLoginDataKey");
}

bool QXUserSessionStore::dropIncompleteSession() {
    if (!isIncomplete()) return false;
    fnd::log("session: a token without its user record was stored; logged out");
    removeSession();
    return true;
}
