// Secrets in a JSON file readable and writable by the owner only (0600),
// replaced atomically; temporary files of writes cut short are removed
// before the next write. A file that does not read as secrets is kept aside
// under a dated name and told (fnd::brokenstores); one that cannot be read
// for now is left as it is, and its writes fail.
//
// A write the file refuses (no room, no right to write) keeps the secrets
// in memory: they are read from there, each write tries the file first, and
// writeBack (the held stores' clock, through CredentialStore) puts them in
// it once it takes them. A file that could not be read is never written
// over so.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/foundation/Value.h"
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
    bool holdsUnwritten() const override { return unwritten_.has_value(); }
    bool writeBack() override;

private:
    // The secrets as the file should hold them: in memory while it refuses them, else read from it.
    std::optional<fnd::Value> secrets();
    // Replaces the file's secrets; kept in memory when the file refuses them.
    bool store(const fnd::Value& secrets);

    std::filesystem::path file_;
    std::optional<fnd::Value> unwritten_;
};

}  // namespace sec
