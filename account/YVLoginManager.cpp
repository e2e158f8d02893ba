/*
 * Keeps the login-type record in the user defaults while keeping every password in it in the
 * credential store, and keeps the remembered password of the last password login. loginWrite takes
 * the "user" entry's password and the top-level "password" out of a copy of the record, stores
 * them as secrets and archives the rest. loginRead unarchives the record and puts the secrets
 * back. A flag in the user defaults marks when the remembered password is the same as the record's
 * "user" password. When it is set, only the record's entry holds the secret, and
 * rememberedPassword reads through it.
 */
#include "account/YVLoginManager.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"

namespace {

// Key of the archived record in the user defaults. The three keys after the legacy one name
// entries in the credential store.
constexpr const char* kRecordKey = "LoginTypePlist";
// The flat entry of old; read once to move it out of the user defaults.
constexpr const char* kLegacyPasswordKey = "PassWord";
// Has the same text as the legacy key, but this entry lives in the credential store, not the user
// defaults.
constexpr const char* kRememberedPassword = "PassWord";
constexpr const char* kUserEntryPassword = "LoginTypePlist.user.password";
constexpr const char* kChangedPassword = "LoginTypePlist.password";
// The password is stored once. When the remembered password is the record's
// "user" password, only the record keeps it and this flag (no secret) says so.
constexpr const char* kRememberedIsUserEntry = "PassWordInLoginRecord";

// A nil or null value deletes the entry rather than storing an empty secret, so a record without a
// password leaves nothing behind.
void storeSecret(const char* key, const fnd::Value& secret) {
    auto& store = sec::CredentialStore::shared();
    if (secret.isNil() || secret.isNull()) store.remove(key);
    else store.set(key, secret.stringValue());
}

bool rememberedIsUserEntry() { return fnd::UserDefaults::standard().boolForKey(kRememberedIsUserEntry); }

// False deletes the key rather than storing false; an absent key reads back as false in
// rememberedIsUserEntry.
void setRememberedIsUserEntry(bool value) {
    auto& defaults = fnd::UserDefaults::standard();
    if (value) defaults.setBool(true, kRememberedIsUserEntry);
    else defaults.removeObjectForKey(kRememberedIsUserEntry);
    defaults.synchronize();
}

// One copy: a remembered password equal to the record's "user" password is
// dropped from its own entry and read through the record.
void shareEqualPasswords() {
    auto& store = sec::CredentialStore::shared();
    auto remembered = store.get(kRememberedPassword);
    // The optionals are compared whole, so a missing "user" entry never matches a present
    // remembered password.
    if (!remembered || remembered != store.get(kUserEntryPassword)) return;
    // The flag is set before the own entry is removed, so rememberedPassword can still find the
    // value through the record.
    setRememberedIsUserEntry(true);
    store.remove(kRememberedPassword);
}

void restoreSecret(const char* key, fnd::Dictionary& into, const char* field) {
    if (auto secret = sec::CredentialStore::shared().get(key)) into.set(field, *secret);
}

}  // namespace

// The passwords are stripped from a copy, so the caller's record keeps them.
void YVLoginManager::loginWrite(const fnd::Value& record) {
    fnd::Value stripped = record;
    fnd::Dictionary& entries = stripped.mutableDictionary();
    fnd::Value userPassword;
    if (entries["user"].isDictionary()) {
        fnd::Value user = entries["user"];
        userPassword = user["password"];
        user.mutableDictionary().remove("password");
        entries.set("user", std::move(user));
    }
    auto& store = sec::CredentialStore::shared();
    std::optional<std::string> newUserPassword;
    if (!userPassword.isNil() && !userPassword.isNull()) newUserPassword = userPassword.stringValue();
    // When the shared "user" password is about to change or vanish, its old value is copied back
    // into the remembered entry first. For example, with "abc" shared and a new record holding
    // "xyz", the remembered entry gets "abc", the flag clears, the user entry becomes "xyz", and
    // shareEqualPasswords then finds them unequal.
    if (rememberedIsUserEntry() && newUserPassword != store.get(kUserEntryPassword)) {
        // The remembered password keeps its value when the record's changes.
        if (auto remembered = store.get(kUserEntryPassword)) store.set(kRememberedPassword, *remembered);
        setRememberedIsUserEntry(false);
    }
    storeSecret(kUserEntryPassword, userPassword);
    // Runs after the new "user" password is stored, so an equal remembered password is linked
    // again.
    shareEqualPasswords();
    storeSecret(kChangedPassword, entries["password"]);
    entries.remove("password");

    auto& defaults = fnd::UserDefaults::standard();
    auto archived = fnd::archivedDataWithRootObject(stripped);
    // If archiving fails, a nil value is stored under the key.
    defaults.setObject(archived ? fnd::Value(*archived) : fnd::Value(), kRecordKey);
    defaults.synchronize();
}

// Returns an empty value when nothing is archived or the unarchived object is not a dictionary;
// only stored secrets are put back.
fnd::Value YVLoginManager::loginRead() {
    fnd::Data archived = fnd::UserDefaults::standard().dataForKey(kRecordKey);
    if (archived.empty()) return {};
    fnd::Value record = fnd::unarchiveObjectWithData(archived);
    if (!record.isDictionary()) return {};
    fnd::Dictionary& entries = record.mutableDictionary();
    if (entries["user"].isDictionary()) {
        fnd::Value user = entries["user"];
        restoreSecret(kUserEntryPassword, user.mutableDictionary(), "password");
        entries.set("user", std::move(user));
    }
    restoreSecret(kChangedPassword, entries, "password");
    return record;
}

std::optional<std::string> YVLoginManager::rememberedPassword() {
    auto& defaults = fnd::UserDefaults::standard();
    // A password still under the legacy user-defaults key is moved into the credential store on
    // first read. setRememberedPassword also deletes the legacy key.
    if (auto legacy = defaults.stringForKey(kLegacyPasswordKey)) {
        setRememberedPassword(*legacy);
    }
    if (rememberedIsUserEntry()) return sec::CredentialStore::shared().get(kUserEntryPassword);
    return sec::CredentialStore::shared().get(kRememberedPassword);
}

// The flag is cleared first so the new value always lands in the remembered entry. It is then
// shared again only if it equals the record's "user" password. Passing nothing deletes the entry.
void YVLoginManager::setRememberedPassword(const std::optional<std::string>& password) {
    auto& store = sec::CredentialStore::shared();
    setRememberedIsUserEntry(false);
    if (password) store.set(kRememberedPassword, *password);
    else store.remove(kRememberedPassword);
    shareEqualPasswords();
    auto& defaults = fnd::UserDefaults::standard();
    // Synchronizes only when a legacy entry was actually removed.
    if (!defaults.objectForKey(kLegacyPasswordKey).isNil()) {
        defaults.removeObjectForKey(kLegacyPasswordKey);
        defaults.synchronize();
    }
}
