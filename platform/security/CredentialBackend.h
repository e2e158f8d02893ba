// Where the credential store keeps its secrets: a keyring of the desktop or
// a private file. Each backend keeps the secrets of one application home.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sec {

class CredentialBackend {
public:
    virtual ~CredentialBackend() = default;
    // Its name in logs ("keyring", "file").
    virtual const char* name() const = 0;
    // False when the secret could not be stored.
    virtual bool set(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> get(std::string_view key) = 0;
    // True when the key holds nothing afterwards.
    virtual bool remove(std::string_view key) = 0;
    virtual bool removeAll() = 0;

    // Whether secrets wait in memory for a store that refused to take them
    // (a full disk, a folder that may not be written).
    virtual bool holdsUnwritten() const { return false; }
    // Writes the secrets that wait; true once the store has them (or none wait).
    virtual bool writeBack() { return true; }
};

}  // namespace sec
