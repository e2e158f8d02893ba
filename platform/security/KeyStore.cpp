/*
 * Finds the two RSA key files through the settings and the environment, loads them on first use
 * under one mutex, and keeps the keys and the failure lines until reset. Every public accessor
 * takes the lock and calls loadLocked, so whichever comes first does the single load.
 */
#include "platform/security/KeyStore.h"

#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace sec {

namespace {

std::filesystem::path developmentKeysFolder() {
    // A non-empty QD_KEYS_DIR wins outright; otherwise the folder sits under XDG_DATA_HOME, then
    // under HOME's .local/share, then under the system temporary folder.
    if (const char* folder = std::getenv("QD_KEYS_DIR"); folder && *folder) return folder;
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else data = std::filesystem::temp_directory_path();
    return data / "quorexdurel" / "dev-keys";
}

std::filesystem::path keyPath(std::string_view setting, std::string_view fallbackName) {
    std::filesystem::path name = fnd::Settings::shared().string(setting, fallbackName);
    // A relative setting such as the default server_public_key.der is joined to keysFolder; an
    // absolute one is used as it is.
    return name.is_absolute() ? name : KeyStore::keysFolder() / name;
}

}  // namespace

KeyStore& KeyStore::shared() {
    static KeyStore store;
    return store;
}

std::filesystem::path KeyStore::keysFolder() {
    std::string configured = fnd::Settings::shared().string("security.keysFolder");
    return configured.empty() ? developmentKeysFolder() : std::filesystem::path(configured);
}

std::filesystem::path KeyStore::serverPublicKeyPath() {
    return keyPath("security.serverPublicKey", "server_public_key.der");
}

std::filesystem::path KeyStore::clientPrivateKeyPath() {
    return keyPath("security.clientPrivateKey", "client_private_key.p12");
}

void KeyStore::loadLocked() {
    if (loaded_) return;
    // Marked loaded before trying, so a key that fails stays empty and is logged once, not
    // retried, until reset.
    loaded_ = true;
    std::string error;
    auto serverPath = serverPublicKeyPath();
    serverPublicKey_ = RsaKey::fromCertificateFile(serverPath, &error);
    if (!serverPublicKey_)
        problems_.push_back("the server public key " + serverPath.string() + " cannot be used: " + error);
    auto clientPath = clientPrivateKeyPath();
    clientPrivateKey_ =
        RsaKey::fromPkcs12File(clientPath, fnd::Settings::shared().string("security.clientKeyPassword"), &error);
    if (!clientPrivateKey_)
        problems_.push_back("the client private key " + clientPath.string() + " cannot be used: " + error);
    // Each problem line names the key's path and the loader's reason.
    for (const auto& problem : problems_)
        fnd::log(
            "Security: %s (encrypted requests and replies will fail; scripts/make-dev-keys makes development keys)",
            problem);
}

bool KeyStore::load() {
    std::lock_guard lock(mutex_);
    loadLocked();
    // True only when neither key added a problem line.
    return problems_.empty();
}

RsaKey KeyStore::serverPublicKey() {
    std::lock_guard lock(mutex_);
    loadLocked();
    // Returns a copy that shares the loaded key with the store.
    return serverPublicKey_;
}

RsaKey KeyStore::clientPrivateKey() {
    std::lock_guard lock(mutex_);
    loadLocked();
    return clientPrivateKey_;
}

std::vector<std::string> KeyStore::problems() {
    std::lock_guard lock(mutex_);
    loadLocked();
    return problems_;
}

void KeyStore::reset() {
    std::lock_guard lock(mutex_);
    // Clearing loaded_ makes the next accessor load again with the current settings.
    loaded_ = false;
    serverPublicKey_ = {};
    clientPrivateKey_ = {};
    problems_.clear();
}

}  // namespace sec
