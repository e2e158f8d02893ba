// The application's configuration values: the product's web host, service
// application ids and keys, key files and their pass phrase, the application
// home. Development defaults ship in resources/settings.json; a local file
// (the path in QD_SETTINGS, else ~/.config/quorexdurel/settings.json) overrides
// them key by key. Keys are dotted paths into the JSON: "server.host".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fnd {

class Settings {
public:
    static Settings& shared();

    // Nil when the key is not set.
    Value value(std::string_view key) const;
    std::string string(std::string_view key, std::string_view fallback = {}) const;
    long long integer(std::string_view key, long long fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;

    // Overrides one value for this process (tests, command-line options).
    void set(std::string_view key, Value value);
    // Reads the defaults and the local file again, dropping overrides.
    void reload();
    // Lays the JSON file over the current values, key by key. False when it cannot be read.
    bool merge(const std::filesystem::path& file);

private:
    Settings();
    Value root_;
};

}  // namespace fnd
