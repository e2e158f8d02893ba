// Secrets in the desktop keyring through libsecret (the Secret Service on
// the session bus). Each item carries the application home as an attribute,
// so two homes of one user never see each other's secrets. Calls block the
// caller until the keyring answers.
#pragma once

#include <memory>

#include "platform/security/CredentialBackend.h"

namespace sec {

class KeyringCredentialBackend : public CredentialBackend {
public:
    // A backend when a session bus is there and its Secret Service answers;
    // else nothing (the caller falls back to the file).
    static std::unique_ptr<KeyringCredentialBackend> connect(std::string home);

    const char* name() const override { return "keyring"; }
    bool set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> get(std::string_view key) override;
    bool remove(std::string_view key) override;
    bool removeAll() override;

private:
    explicit KeyringCredentialBackend(std::string home) : home_(std::move(home)) {}
    std::string home_;
};

}  // namespace sec
