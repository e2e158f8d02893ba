#include "platform/foundation/StoreReading.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace fnd {

namespace {

// The file's URI with its parameters: the characters a URI gives a meaning escaped.
std::string uriOf(const std::filesystem::path& path, const char* parameters) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri + "?" + parameters;
}

// Opens the URI for reading, runs the set-up and reads the schema (which is
// where the log and the shared memory are first asked for); nothing unless
// all of it succeeds.
sqlite3* openReading(const std::string& uri, int flags, const char* setUp = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | flags, nullptr) == SQLITE_OK &&
        (!setUp || sqlite3_exec(db, setUp, nullptr, nullptr, nullptr) == SQLITE_OK) &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close(db);
    return nullptr;
}

bool logHoldsCommits(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path.string() + "-wal", error);
    return !error && size > 0;
}

}  // namespace

sqlite3* openStoreForReading(const std::filesystem::path& path, int flags) {
    if (sqlite3* db = openReading(uriOf(path, "readonly_shm=1"), flags)) return db;
    // Exclusive locking before the log is first read keeps its index in the
    // heap; without file locks, that mode takes none either, which a
    // read-only descriptor could not.
    if (sqlite3* db = openReading(uriOf(path, "mode=ro&vfs=unix-none"), flags, "PRAGMA locking_mode=EXCLUSIVE"))
        return db;
    // A store closed cleanly has no log, and SQLite will not make one here.
    if (logHoldsCommits(path)) return nullptr;
    return openReading(uriOf(path, "immutable=1"), flags);
}

}  // namespace fnd
