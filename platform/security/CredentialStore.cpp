#include "platform/security/CredentialStore.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/security/FileCredentialBackend.h"
#include "platform/security/Hex.h"
#include "platform/security/KeyringCredentialBackend.h"

namespace sec {

namespace {

std::unique_ptr<CredentialBackend> chooseBackend(const std::filesystem::path& home) {
    std::string choice = fnd::Settings::shared().string("security.credentialStore", "auto");
    if (choice != "file") {
        if (auto keyring = KeyringCredentialBackend::connect(home.string())) return keyring;
        if (choice == "keyring") fnd::log("credentials: no keyring answers; secrets go to the private file");
    }
    return std::make_unique<FileCredentialBackend>(CredentialStore::path());
}

// Straight from the kernel's generator, which OpenSSL's own would be seeded
// from: making OpenSSL's generator for the one key a first start needs cost
// more than the rest of the launch's work on it, on the UI thread before the
// first frame.
bool fillRandom(std::vector<std::uint8_t>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

CredentialStore& CredentialStore::shared() {
    static CredentialStore store;
    return store;
}

std::filesystem::path CredentialStore::path() { return fnd::sandbox::library() / "credentials.json"; }

int CredentialStore::removeLeftovers() {
    int removed = fnd::removeAtomicWriteLeftovers(path());
    if (removed > 0) fnd::log("credentials: removed %d unfinished writes", removed);
    return removed;
}

CredentialBackend& CredentialStore::backend() {
    // The home can change (tests, --home): each home has its own secrets.
    auto home = fnd::sandbox::home();
    if (!backend_ || home != backendHome_) {
        // What waited for another home's store stays with it.
        fnd::heldstores::release(clockHold_);
        backend_ = chooseBackend(home);
        backendHome_ = home;
        installationKeys_.clear();
    }
    return *backend_;
}

void CredentialStore::followUnwritten() {
    if (backend_ && backend_->holdsUnwritten()) {
        if (!clockHold_) clockHold_ = fnd::heldstores::hold([this] { writeBackOnTheClock(); });
        return;
    }
    if (!clockHold_) return;
    fnd::heldstores::release(clockHold_);
    fnd::heldstores::writtenBack(path());
}

void CredentialStore::writeBackOnTheClock() {
    std::lock_guard lock(mutex_);
    if (backend_) backend_->writeBack();
    followUnwritten();
}

bool CredentialStore::set(std::string_view key, std::string_view secret) {
    std::lock_guard lock(mutex_);
    const bool stored = backend().set(key, secret);
    followUnwritten();
    return stored;
}

std::optional<std::string> CredentialStore::get(std::string_view key) {
    std::lock_guard lock(mutex_);
    return backend().get(key);
}

bool CredentialStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    const bool removed = backend().remove(key);
    followUnwritten();
    return removed;
}

bool CredentialStore::removeAll() {
    std::lock_guard lock(mutex_);
    installationKeys_.clear();
    const bool removed = backend().removeAll();
    followUnwritten();
    return removed;
}

std::optional<std::string> CredentialStore::installationKey(std::string_view key, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    CredentialBackend& store = backend();
    if (auto known = installationKeys_.find(key); known != installationKeys_.end()) return known->second;
    auto stored = store.get(key);
    if (!stored || stored->empty()) {
        std::vector<std::uint8_t> random(bytes);
        if (!fillRandom(random)) return std::nullopt;
        stored = hexString(random);
        // A key that cannot be kept still serves this run: names made with it are lost at exit, never weak.
        if (!store.set(key, *stored)) fnd::log("credentials: an installation key is kept for this run only");
        followUnwritten();
    }
    installationKeys_.emplace(std::string(key), *stored);
    return stored;
}

void CredentialStore::forget() {
    std::lock_guard lock(mutex_);
    fnd::heldstores::release(clockHold_);
    backend_.reset();
    backendHome_.clear();
    installationKeys_.clear();
}

const char* CredentialStore::backendName() {
    std::lock_guard lock(mutex_);
    return backend().name();
}

}  // namespace sec
