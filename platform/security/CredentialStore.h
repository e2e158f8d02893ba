// Secrets the application keeps for the user (the remembered password): a
// small file of its own, Library/credentials.json under the application home,
// readable and writable by the owner only (0600) and replaced atomically.
// Secrets never go to the user defaults and are never logged. Secrets are
// texts (UTF-8).
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sec {

class CredentialStore {
public:
    static CredentialStore& shared();

    // The file, under the current application home.
    static std::filesystem::path path();

    // False when the file cannot be written.
    bool set(std::string_view key, std::string_view secret);
    std::optional<std::string> get(std::string_view key);
    bool remove(std::string_view key);
    // Forgets every secret (logout): the file is deleted.
    bool removeAll();

private:
    CredentialStore() = default;
    std::mutex mutex_;
};

}  // namespace sec
