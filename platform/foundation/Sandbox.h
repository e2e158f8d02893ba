// The application's own folders.
//
// An explicit home (setHome — the command line's --home, tests — or the
// setting "app.home") holds everything: Documents, Library/Caches,
// Library/Logs, Library/Preferences and tmp. The default home,
// $XDG_DATA_HOME/quorexdurel (~/.local/share/quorexdurel), holds the data
// folders, while caches go to $XDG_CACHE_HOME/quorexdurel (~/.cache/…) and
// the log file to $XDG_STATE_HOME/quorexdurel (~/.local/state/…), where a
// person's tools expect them.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace fnd::sandbox {

std::filesystem::path home();
void setHome(std::filesystem::path home);
// Back to the default folders (the next call reads the settings and the
// environment again).
void resetHome();

// Each is created when first asked for, readable by its owner only (0700):
// what the application keeps is its user's alone.
std::filesystem::path documents();
std::filesystem::path library();
std::filesystem::path caches();
std::filesystem::path logs();
std::filesystem::path preferences();
std::filesystem::path temporary();

// Makes the home and the folders above readable by their owner only where
// they already exist (made by an earlier version, or by hand): call it at
// start, once the home is chosen. It takes others' access away and gives the
// owner none: a home the person made read-only stays so. Folders of others
// (the XDG roots) are not touched.
void restrictAccess();

// A data folder (Documents, Library, Library/Preferences) in which no file
// can be made now, with the system's reason: a home made read-only,
// a disk mounted read-only. Nothing when each can be written. Asked at start;
// the caches and the log, which may live elsewhere, are not asked about.
struct UnwritableFolder {
    std::filesystem::path folder;
    std::error_code reason;
};
std::optional<UnwritableFolder> unwritableDataFolder();

}  // namespace fnd::sandbox
