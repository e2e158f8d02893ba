// Where the login session lives, and how it is written and removed as one
// step: the session entries of the user defaults ("UserLoginDataKey",
// "UserLoginTokenKey", "UserLoginUserInfoKey", the older flat keys, the
// login-type record) change together in one user-defaults batch, so a process
// killed at any instant leaves either the whole session or none of it.
//
// A store left by an older build (or a damaged one) can still hold a token
// without its user record: `dropIncompleteSession` treats that user as logged
// out and removes the rest, so no screen runs with half a session.
#pragma once

class QXUserSessionStore {
public:
    // Removes every session entry (the account name, the remembered password
    // and the last social login's details stay) and writes the login-type
    // record again as {"loginType": ""}, with the stored session cookie left
    // as empty data, and every stored cache token; all in one write.
    static void removeSession();
    // True when a token is stored without the user record and user id that
    // come with it.
    static bool isIncomplete();
    // removeSession() when isIncomplete(); true when it did.
    static bool dropIncompleteSession();
};
