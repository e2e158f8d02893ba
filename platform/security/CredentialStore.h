// Secrets the application keeps for the user (the remembered password) and
// for itself (per-installation keys). They live in the desktop keyring when
// a session bus with a Secret Service is there, else in a small file of
// their own, Library/credentials.json under the application home, readable
// and writable by the owner only (0600) and replaced atomically. The setting
// "security.credentialStore" chooses: "auto" (the default), "keyring" or
// "file". Secrets never go to the user defaults and are never logged.
// Secrets are texts (UTF-8). A file damaged on the disk is kept aside and
// told as a broken store, and the secrets start afresh; one that cannot be
// read for now is left as it is (FileCredentialBackend.h). Secrets the file
// refused (a full disk, a folder that may not be written) are kept in
// memory and go on the held stores' clock (fnd::heldstores), which writes
// them once the file takes them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/HeldStores.h"
#include "platform/security/CredentialBackend.h"

namespace sec {

class CredentialStore {
public:
    static CredentialStore& shared();

    // The file, under the current application home.
    static std::filesystem::path path();
    // Removes what a write of the file cut short by a kill left beside it
    // (a copy of every secret, the password among them), whichever store
    // holds the secrets now. Call it at start; gives how many went.
    static int removeLeftovers();

    // False when the secret cannot be stored.
    bool set(std::string_view key, std::string_view secret);
    std::optional<std::string> get(std::string_view key);
    bool remove(std::string_view key);
    // Forgets every secret of the home (the file is deleted).
    bool removeAll();

    // The installation's random key under `key` (`bytes` random bytes, as
    // hexadecimal), made and stored the first time it is asked for. Kept in
    // memory afterwards (only there when it cannot be stored); nothing only
    // when no random bytes can be had.
    std::optional<std::string> installationKey(std::string_view key, std::size_t bytes = 32);

    // "keyring" or "file": where the secrets of the current home go.
    const char* backendName();

    // Lets go of the home's store, and of the secrets that wait in memory
    // for its file, as a new process starts (between tests).
    void forget();

private:
    CredentialStore() = default;
    CredentialBackend& backend();
    // After a write, under the lock: on the held stores' clock while
    // secrets wait for the store, and off it once they are in it.
    void followUnwritten();
    // The clock's attempt.
    void writeBackOnTheClock();

    std::mutex mutex_;
    std::filesystem::path backendHome_;
    std::unique_ptr<CredentialBackend> backend_;
    std::map<std::string, std::string, std::less<>> installationKeys_;
    std::shared_ptr<fnd::heldstores::Hold> clockHold_;
};

}  // namespace sec
