#include "platform/security/CredentialStore.h"

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"

namespace sec {

namespace {

fnd::Value readSecrets() {
    auto content = fnd::readFile(CredentialStore::path());
    fnd::Value secrets = content ? fnd::json::parse(*content) : fnd::Value();
    return secrets.isDictionary() ? secrets : fnd::Value(fnd::Dictionary());
}

bool writeSecrets(const fnd::Value& secrets) {
    auto text = fnd::json::write(secrets);
    return text && fnd::writeFileAtomically(CredentialStore::path(), *text, /*ownerOnly=*/true);
}

}  // namespace

CredentialStore& CredentialStore::shared() {
    static CredentialStore store;
    return store;
}

std::filesystem::path CredentialStore::path() { return fnd::sandbox::library() / "credentials.json"; }

bool CredentialStore::set(std::string_view key, std::string_view secret) {
    std::lock_guard lock(mutex_);
    fnd::Value secrets = readSecrets();
    secrets.mutableDictionary().set(std::string(key), fnd::Value(secret));
    return writeSecrets(secrets);
}

std::optional<std::string> CredentialStore::get(std::string_view key) {
    std::lock_guard lock(mutex_);
    fnd::Value secrets = readSecrets();
    const fnd::Value& secret = secrets[key];
    if (!secret.isText()) return std::nullopt;
    return secret.text();
}

bool CredentialStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    fnd::Value secrets = readSecrets();
    if (!secrets.dictionary().contains(key)) return true;
    secrets.mutableDictionary().remove(key);
    return writeSecrets(secrets);
}

bool CredentialStore::removeAll() {
    std::lock_guard lock(mutex_);
    std::error_code error;
    std::filesystem::remove(path(), error);
    return !error;
}

}  // namespace sec
