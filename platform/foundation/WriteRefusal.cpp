#include "platform/foundation/WriteRefusal.h"

#include <sqlite3.h>

#include <cerrno>

namespace fnd {

std::optional<WriteRefusal> writeRefusalOfSystemError(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return WriteRefusal::NoRoom;
    case EROFS:
    case EACCES:
    case EPERM:
    case EISDIR: return WriteRefusal::NotWritable;
    default: return std::nullopt;
    }
}

std::optional<WriteRefusal> writeRefusalOf(int extendedCode, int systemError) {
    switch (extendedCode & 0xff) {
    case SQLITE_FULL: return WriteRefusal::NoRoom;
    case SQLITE_READONLY:
    case SQLITE_PERM: return WriteRefusal::NotWritable;
    // A file or its shared memory that could not be made or opened: a
    // folder that takes no file, a folder in the file's place, a disk with
    // no room for one more file.
    case SQLITE_CANTOPEN: return writeRefusalOfSystemError(systemError).value_or(WriteRefusal::NotWritable);
    // The system's error tells a write past the disk's room (the shared
    // memory grown, a page written) from a fault of the device.
    case SQLITE_IOERR: return writeRefusalOfSystemError(systemError);
    default: return std::nullopt;
    }
}

std::optional<WriteRefusal> writeRefusalOf(sqlite3* connection) {
    if (!connection) return std::nullopt;
    return writeRefusalOf(sqlite3_extended_errcode(connection), sqlite3_system_errno(connection));
}

const char* describe(WriteRefusal refusal) { return refusal == WriteRefusal::NoRoom ? "no room" : "not writable"; }

}  // namespace fnd
