// A store's file read without writing it, for when it cannot be written now
// (WriteRefusal.h). The stores (DefaultsDatabase, db::Database) are in
// write-ahead-log mode, and the last commits of a run cut short by a kill
// are still in the log beside the file, so the reading always goes through
// the log:
//   - read-only shared memory ("readonly_shm"): SQLite reads the log into
//     memory of its own when no one else holds the shared-memory file, and
//     never grows that file, which a full disk would refuse;
//   - when the shared-memory file is gone and none can be made (a folder
//     that takes no file: a backup restored without it, a cleaner that
//     removed it), the log's index in the process's own memory: the file
//     opened read-only, without file locks (the no-lock VFS), in exclusive
//     locking mode, which SQLite serves from the heap. Nothing beside the
//     file is made or changed, so it also reads a folder or disk that takes
//     no byte more. It needs the log's file: a store closed cleanly, whose
//     log is gone, is read as a file nothing changes ("immutable"), which
//     is only done when no log holds commits.
// The file is never read without its log: that would go back to an earlier
// state. Nothing when neither reads the file's schema.
#pragma once

#include <filesystem>

typedef struct sqlite3 sqlite3;

namespace fnd {

// A connection for reading, opened with SQLite's `flags` besides read-only
// (SQLITE_OPEN_FULLMUTEX, SQLITE_OPEN_NOMUTEX); the caller closes it.
sqlite3* openStoreForReading(const std::filesystem::path& path, int flags);

}  // namespace fnd
