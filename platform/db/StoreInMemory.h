// A store held whole in memory while its file cannot be written (a full
// disk, a folder or disk that may not be written): an in-memory SQLite
// database that takes every write the file would, and the way back to the
// file once it takes writes again. Private to the database library
// (db::Database).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/WriteRefusal.h"

typedef struct sqlite3 sqlite3;

namespace db::storememory {

// A fresh in-memory database holding everything the main database of
// `from` holds (SQLite's online backup, one consistent read), opened with
// SQLite's `flags` besides read-write; nothing when it could not be copied.
// The caller closes it.
sqlite3* copyIntoMemory(sqlite3* from, int flags);
// An empty in-memory database, for a file whose content could not be read.
sqlite3* emptyMemory(int flags);

// What a write back gave: the file's own connection, open for writing,
// once it holds everything the memory held; else why not.
struct WrittenBack {
    sqlite3* connection = nullptr;
    int code = 0;
    std::string message;
    std::optional<fnd::WriteRefusal> refusal;
};

// Opens the file for writing, in write-ahead-log mode with the memory's
// synchronous level, and replaces what it holds with everything the memory
// database holds, in one transaction: whole or not at all. A disk whose free
// room is less than the memory holds is not tried (no room). The caller
// closes the connection.
WrittenBack writeBack(sqlite3* memory, const std::filesystem::path& file, int flags, int busyTimeoutMs);

}  // namespace db::storememory
