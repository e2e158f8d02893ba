// Why a store's file refuses to be written now, read from what SQLite says
// of the call that failed: no room (a full disk, the file-size limit, a
// quota), or no right to write (a folder or disk made read-only, a file
// that may not be written, a folder standing in the file's place). The
// candidate is told differently: room can be made, rights given back.
#pragma once

#include <optional>

typedef struct sqlite3 sqlite3;

namespace fnd {

enum class WriteRefusal { NoRoom, NotWritable };

// From SQLite's extended result code and the system's error of the failed
// call (sqlite3_system_errno); nothing when the failure is of another kind
// (busy, locked, a damaged file, an I/O error of the device).
std::optional<WriteRefusal> writeRefusalOf(int extendedCode, int systemError);
// The same for the last call on the connection that failed.
std::optional<WriteRefusal> writeRefusalOf(sqlite3* connection);
// From the system's error of a failed write or file creation (ENOSPC,
// EFBIG, EDQUOT; EROFS, EACCES, EPERM, EISDIR); nothing for another kind.
std::optional<WriteRefusal> writeRefusalOfSystemError(int systemError);

// "no room" or "not writable", for the log.
const char* describe(WriteRefusal refusal);

}  // namespace fnd
