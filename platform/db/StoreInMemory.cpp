/*
 * Moves an SQLite main database between a file and memory with SQLite's online backup.
 * copyIntoMemory takes a file's content into a fresh in-memory database. writeBack first checks
 * that the disk has room, then opens the file in write-ahead-log mode and copies the memory over
 * it. Both carry the synchronous level across, and failed() collects a disk connection's code,
 * message and write refusal before closing it.
 */
#include "platform/db/StoreInMemory.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <string>

namespace db::storememory {

namespace {

// One number a PRAGMA answers; -1 when it does not.
long long pragmaNumber(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // A failed prepare leaves the statement null, which sqlite3_finalize accepts, so one finalize
    // covers both paths.
    sqlite3_finalize(statement);
    return value;
}

std::string pragmaText(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        if (auto text = sqlite3_column_text(statement, 0)) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return value;
}

// Copies the main database of `from` over that of `to`; SQLite's code.
int copy(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return sqlite3_errcode(to);
    // A step of -1 copies every page at once. Finish is still called after a failed step, to
    // release the backup, and then the step's code is returned, for example SQLITE_BUSY, not
    // finish's.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE ? finished : stepped;
}

// Whether the disk under the file has less room than `bytes`; no answer is room.
bool lacksRoomFor(const std::filesystem::path& file, long long bytes) {
    struct statvfs disk {};
    if (::statvfs(file.parent_path().c_str(), &disk) != 0) return false;
    // Free room is the blocks available times the fragment size. For example, 1000 blocks of 4096
    // bytes give 4,096,000 bytes, which is less than 2000 pages of 4096 bytes, so there is no
    // room.
    return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize) < bytes;
}

WrittenBack failed(sqlite3* db, int code) {
    WrittenBack result;
    result.code = code;
    result.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    result.refusal = db ? fnd::writeRefusalOf(db) : std::nullopt;
    if (!result.refusal && sqlite3_db_readonly(db, "main") == 1) result.refusal = fnd::WriteRefusal::NotWritable;
    sqlite3_close(db);
    return result;
}

}  // namespace

sqlite3* emptyMemory(int flags) {
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | flags, nullptr) == SQLITE_OK)
        return memory;
    // sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed before
    // returning nothing.
    sqlite3_close(memory);
    return nullptr;
}

sqlite3* copyIntoMemory(sqlite3* from, int flags) {
    sqlite3* memory = emptyMemory(flags);
    if (!memory || copy(from, memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return nullptr;
    }
    // Carried over so that the file, written back, keeps the level it had.
    const long long synchronous = pragmaNumber(from, "PRAGMA synchronous");
    if (synchronous >= 0)
        sqlite3_exec(memory, ("PRAGMA synchronous=" + std::to_string(synchronous)).c_str(), nullptr, nullptr, nullptr);
    return memory;
}

WrittenBack writeBack(sqlite3* memory, const std::filesystem::path& file, int flags, int busyTimeoutMs) {
    const long long bytes = pragmaNumber(memory, "PRAGMA page_count") * pragmaNumber(memory, "PRAGMA page_size");
    if (lacksRoomFor(file, bytes)) {
        WrittenBack result;
        result.code = SQLITE_FULL;
        result.message = sqlite3_errstr(SQLITE_FULL);
        result.refusal = fnd::WriteRefusal::NoRoom;
        return result;
    }
    sqlite3* disk = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &disk, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | flags, nullptr);
    if (code != SQLITE_OK) return failed(disk, code);
    sqlite3_busy_timeout(disk, busyTimeoutMs);
    if (sqlite3_db_readonly(disk, "main") == 1) return failed(disk, SQLITE_READONLY);
    if (pragmaText(disk, "PRAGMA journal_mode=WAL") != "wal")
        return failed(disk, sqlite3_errcode(disk) != SQLITE_OK ? sqlite3_errcode(disk) : SQLITE_CANTOPEN);
    const long long synchronous = pragmaNumber(memory, "PRAGMA synchronous");
    if (synchronous >= 0)
        sqlite3_exec(disk, ("PRAGMA synchronous=" + std::to_string(synchronous)).c_str(), nullptr, nullptr, nullptr);
    if ((code = copy(memory, disk)) != SQLITE_OK) return failed(disk, code);
    WrittenBack result;
    // On success the disk connection stays open and goes to the caller.
    result.connection = disk;
    return result;
}

}  // namespace db::storememory
