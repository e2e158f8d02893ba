// Logs the user out: tells the server ("up5/user/logout", sent at once so it
// still carries the session's token, its answer not awaited), removes the
// session from the user defaults, and leaves the login screen on top of the
// first screen. Registered on the facade under its class name.
//
// What goes: the session entries and the older flat keys, the login-type
// record (written again as {"loginType": ""}), the stored session cookie
// (left as empty data), the transport's cookie jar and the login proxy's
// parsed record, so nothing answers for the last user any more.
// What stays: the account ("name") and the remembered password of the last
// password login, which the login screen offers again, the last social
// login's details, and everything not tied to the session.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUserLogoutProxy : public mvc::Proxy {
public:
    void userLogout();
    // Clears the session and sets the stack to [first screen, login screen].
    void removeCurUserData();

private:
    static void removeSessionEntries();
    static void forgetLoginProxyRecord();
    static void showLoginOverFirstScreen();
};
