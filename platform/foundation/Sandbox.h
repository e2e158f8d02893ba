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

#include <cstddef>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/foundation/WriteRefusal.h"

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

// What the start's check of a data folder writes: about what a store's
// shared memory and a few pages of its log take.
inline constexpr std::size_t kProbeBytes = 64 * 1024;

// A data folder (Documents, Library, Library/Preferences) that cannot take
// a store's next writes now, with the system's reason and what it means:
// no room (a full disk, the file-size limit, a quota: ENOSPC, EFBIG,
// EDQUOT), or no right to write (a home made read-only, a disk mounted
// read-only: EACCES, EROFS, EPERM; any other failure counts so too).
// Nothing when each can. Asked at start, whatever the last run left: the
// stores whose log and shared memory a kill left beside them open on a full
// disk without a byte more, so only a real write tells. Each folder's free
// space is read, then kProbeBytes are written to a file made there and
// removed again; a file-size limit below that is said without writing, so
// that no process is ended by the limit's signal. What a check cut short by
// a kill left is removed first. The caches and the log, which may live
// elsewhere, are not asked about.
struct UnwritableFolder {
    std::filesystem::path folder;
    std::error_code reason;
    WriteRefusal why;
};
std::optional<UnwritableFolder> unwritableDataFolder();

}  // namespace fnd::sandbox
