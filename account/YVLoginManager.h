// The store of the login-type record ("LoginTypePlist": the last login's
// type and the parameters of the last login of each type) and of the
// remembered password of the last password login.
//
// Passwords never go to the user defaults: the record is archived there
// without its passwords (the "user" entry's and the one a password change
// leaves), which live in the credential store and are put back on reading,
// so callers see the record whole. The remembered password replaces the old
// flat "PassWord" entry; "name" stays in the user defaults. Each password is
// stored once: a remembered password equal to the record's "user" password is
// read through the record.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class YVLoginManager {
public:
    // Archives the record under "LoginTypePlist" (its passwords to the credential store).
    static void loginWrite(const fnd::Value& record);
    // The record, or nothing when none is stored.
    static fnd::Value loginRead();

    // The password typed at the last password login; nothing when there is none.
    static std::optional<std::string> rememberedPassword();
    // Nothing forgets it.
    static void setRememberedPassword(const std::optional<std::string>& password);
};
