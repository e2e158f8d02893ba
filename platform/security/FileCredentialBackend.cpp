#include "platform/security/FileCredentialBackend.h"

#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WriteRefusal.h"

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

// Nothing when written, else why not (a value that is no JSON: an invalid argument).
std::optional<std::error_code> writeSecrets(const std::filesystem::path& file, const fnd::Value& secrets) {
    auto text = fnd::json::write(secrets);
    if (!text) return std::make_error_code(std::errc::invalid_argument);
    // Only this process writes the file, so any temporary beside it is a dead write's.
    fnd::removeAtomicWriteLeftovers(file);
    auto written = fnd::writeFileAtomically(file, *text, /*ownerOnly=*/true);
    if (written) return std::nullopt;
    return written.error();
}

}  // namespace

std::optional<fnd::Value> FileCredentialBackend::secrets() {
    if (unwritten_) return unwritten_;
    return readSecrets(file_);
}

bool FileCredentialBackend::store(const fnd::Value& secrets) {
    const auto failed = writeSecrets(file_, secrets);
    if (!failed) {
        if (unwritten_) fnd::log("credentials: %@ takes the secrets kept in memory", file_.filename().string());
        unwritten_.reset();
        return true;
    }
    const auto refusal = fnd::writeRefusalOfSystemError(failed->value());
    if (!refusal) return false;
    if (!unwritten_)
        fnd::log("credentials: %@ cannot be written (%@); the secrets are kept in memory until it can",
                 file_.filename().string(), std::string(fnd::describe(*refusal)));
    unwritten_ = secrets;
    return true;
}

bool FileCredentialBackend::writeBack() {
    if (!unwritten_) return true;
    const fnd::Value waiting = *unwritten_;
    return store(waiting) && !unwritten_;
}

bool FileCredentialBackend::set(std::string_view key, std::string_view secret) {
    auto secrets = this->secrets();
    if (!secrets) return false;
    secrets->mutableDictionary().set(std::string(key), fnd::Value(secret));
    return store(*secrets);
}

std::optional<std::string> FileCredentialBackend::get(std::string_view key) {
    auto secrets = this->secrets();
    if (!secrets) return std::nullopt;
    const fnd::Value& secret = (*secrets)[key];
    if (!secret.isText()) return std::nullopt;
    return secret.text();
}

bool FileCredentialBackend::remove(std::string_view key) {
    auto secrets = this->secrets();
    if (!secrets) return false;
    if (!secrets->dictionary().contains(key)) return true;
    secrets->mutableDictionary().remove(key);
    return store(*secrets);
}

bool FileCredentialBackend::removeAll() {
    std::error_code error;
    std::filesystem::remove(file_, error);
    if (!error) {
        unwritten_.reset();
        return true;
    }
    // A folder that may not be written keeps the file: none of its secrets is read from now on.
    if (!fnd::writeRefusalOfSystemError(error.value())) return false;
    unwritten_ = fnd::Value(fnd::Dictionary());
    return true;
}

}  // namespace sec
