// A store's file opened for reading only, for when it cannot be written now
// (WriteRefusal.h): what it holds is still shown, every write fails as a
// write. The stores (DefaultsDatabase, db::Database) are in write-ahead-log
// mode, and the last commits of a run cut short by a kill are still in the
// log beside the file, so the reading goes through the log:
//   - read-only shared memory ("readonly_shm"): SQLite reads the log into
//     memory of its own when no one else holds the shared-memory file, and
//     never grows that file, which a full disk would refuse;
//   - when there is no shared-memory file and none can be made (a folder
//     that takes no file), the file alone as one nothing changes
//     ("immutable"), but only when the log holds nothing: read without it
//     the store would go back to an earlier state.
// Nothing when neither reads the file's schema.
#pragma once

#include <filesystem>

typedef struct sqlite3 sqlite3;

namespace fnd {

// A connection for reading, opened with SQLite's `flags` besides read-only
// (SQLITE_OPEN_FULLMUTEX, SQLITE_OPEN_NOMUTEX); the caller closes it.
sqlite3* openStoreForReading(const std::filesystem::path& path, int flags);

}  // namespace fnd
