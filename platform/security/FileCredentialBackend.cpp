#include "platform/security/FileCredentialBackend.h"

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"

namespace sec {

namespace {

fnd::Value readSecrets(const std::filesystem::path& file) {
    auto content = fnd::readFile(file);
    fnd::Value secrets = content ? fnd::json::parse(*content) : fnd::Value();
    return secrets.isDictionary() ? secrets : fnd::Value(fnd::Dictionary());
}

bool writeSecrets(const std::filesystem::path& file, const fnd::Value& secrets) {
    auto text = fnd::json::write(secrets);
    // Only this process writes the file, so any temporary beside it is a dead write's.
    fnd::removeAtomicWriteLeftovers(file);
    return text && fnd::writeFileAtomically(file, *text, /*ownerOnly=*/true);
}

}  // namespace

bool FileCredentialBackend::set(std::string_view key, std::string_view secret) {
    fnd::Value secrets = readSecrets(file_);
    secrets.mutableDictionary().set(std::string(key), fnd::Value(secret));
    return writeSecrets(file_, secrets);
}

std::optional<std::string> FileCredentialBackend::get(std::string_view key) {
    fnd::Value secrets = readSecrets(file_);
    const fnd::Value& secret = secrets[key];
    if (!secret.isText()) return std::nullopt;
    return secret.text();
}

bool FileCredentialBackend::remove(std::string_view key) {
    fnd::Value secrets = readSecrets(file_);
    if (!secrets.dictionary().contains(key)) return true;
    secrets.mutableDictionary().remove(key);
    return writeSecrets(file_, secrets);
}

bool FileCredentialBackend::removeAll() {
    std::error_code error;
    std::filesystem::remove(file_, error);
    return !error;
}

}  // namespace sec
