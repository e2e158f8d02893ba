#include "platform/security/FileCredentialBackend.h"

#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

namespace sec {

namespace {

// The secrets the file holds (none when there is no file yet), or nothing
// when it cannot be read for now (its modes, an I/O error): it is then left
// as it is and writes fail, so that what it keeps is not replaced. The file
// is only ever replaced whole, so one that does not read as secrets (emptied,
// cut short, other bytes) was damaged on the disk: it is kept aside and told
// as any broken store (fnd::brokenstores), and the secrets start afresh.
std::optional<fnd::Value> readSecrets(const std::filesystem::path& file) {
    fnd::brokenstores::recallUntold(file);
    std::error_code error;
    const bool present = std::filesystem::exists(file, error);
    if (!error && !present) return fnd::Value(fnd::Dictionary());
    std::optional<std::string> content;
    if (!error) content = fnd::readFile(file);
    if (!content) {
        fnd::log("credentials: %@ cannot be read now; left as it is", file.filename().string());
        return std::nullopt;
    }
    fnd::Value secrets = fnd::json::parse(*content);
    if (secrets.isDictionary()) return secrets;
    fnd::log("credentials: %@ cannot be read", file.filename().string());
    if (auto aside = fnd::brokenstores::setAside(file); !aside) {
        fnd::log("credentials: %@ could not be moved aside (%@); left as it is", file.filename().string(),
                 aside.error().message());
        return std::nullopt;
    }
    return fnd::Value(fnd::Dictionary());
}

bool writeSecrets(const std::filesystem::path& file, const fnd::Value& secrets) {
    auto text = fnd::json::write(secrets);
    // Only this process writes the file, so any temporary beside it is a dead write's.
    fnd::removeAtomicWriteLeftovers(file);
    return text && fnd::writeFileAtomically(file, *text, /*ownerOnly=*/true);
}

}  // namespace

bool FileCredentialBackend::set(std::string_view key, std::string_view secret) {
    auto secrets = readSecrets(file_);
    if (!secrets) return false;
    secrets->mutableDictionary().set(std::string(key), fnd::Value(secret));
    return writeSecrets(file_, *secrets);
}

std::optional<std::string> FileCredentialBackend::get(std::string_view key) {
    auto secrets = readSecrets(file_);
    if (!secrets) return std::nullopt;
    const fnd::Value& secret = (*secrets)[key];
    if (!secret.isText()) return std::nullopt;
    return secret.text();
}

bool FileCredentialBackend::remove(std::string_view key) {
    auto secrets = readSecrets(file_);
    if (!secrets) return false;
    if (!secrets->dictionary().contains(key)) return true;
    secrets->mutableDictionary().remove(key);
    return writeSecrets(file_, *secrets);
}

bool FileCredentialBackend::removeAll() {
    std::error_code error;
    std::filesystem::remove(file_, error);
    return !error;
}

}  // namespace sec
