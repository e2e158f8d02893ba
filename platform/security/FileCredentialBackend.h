// Secrets in a JSON file readable and writable by the owner only (0600),
// replaced atomically; temporary files of writes cut short are removed
// before the next write. A file that does not read as secrets is kept aside
// under a dated name and told (fnd::brokenstores); one that cannot be read
// for now is left as it is, and its writes fail.
#pragma once

#include <filesystem>

#include "platform/security/CredentialBackend.h"

namespace sec {

class FileCredentialBackend : public CredentialBackend {
public:
    explicit FileCredentialBackend(std::filesystem::path file) : file_(std::move(file)) {}

    const char* name() const override { return "file"; }
    bool set(std::string_view key, std::string_view secret) override;
    std::optional<std::string> get(std::string_view key) override;
    bool remove(std::string_view key) override;
    bool removeAll() override;

private:
    std::filesystem::path file_;
};

}  // namespace sec
