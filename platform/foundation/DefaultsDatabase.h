// Where the user defaults live: one SQLite file, a row per key holding the
// key's archived value. Writes go through the write-ahead log without waiting
// for the disk, so a transaction is whole or absent and, once committed,
// survives the process being killed the moment after (a power cut may lose
// the last ones, never the file). A write costs what its own keys cost, not
// what the rest of the store holds. Used by UserDefaults only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/foundation/WriteRefusal.h"

typedef struct sqlite3 sqlite3;

namespace fnd {

class DefaultsDatabase {
public:
    // Whether the file starts as an SQLite database does.
    static bool isDatabaseFile(const std::filesystem::path& path);
    // Opens or creates the database (owner-only) and checks the file
    // (StoreCheck.h); nothing when it cannot. A file that cannot be written
    // now (a read-only home, a full disk) is opened for reading only
    // (StoreReading.h; noted in ReadOnlyStores.h), and each write tries it
    // for writing again first, so the writes reach it once it takes them.
    // `damaged` (when given) is set when the file is no database or a
    // corrupt one, rather than out of reach for now (locked, disk full).
    static std::unique_ptr<DefaultsDatabase> open(const std::filesystem::path& path, bool* damaged = nullptr);
    ~DefaultsDatabase();
    DefaultsDatabase(const DefaultsDatabase&) = delete;
    DefaultsDatabase& operator=(const DefaultsDatabase&) = delete;

    // Every key whose value can be read; nothing when the table cannot be
    // read (`damaged` as for open).
    std::optional<Dictionary> readAll(bool* damaged = nullptr);
    // One transaction: each key gets its value, or is removed for nil. False
    // when the file does not take it (the caller keeps the changes for the
    // next write). `quiet`: a failure is not logged (the same write tried
    // again every second while the file refuses it).
    bool write(const std::vector<std::pair<std::string, Value>>& changes, bool quiet = false);
    // Why the last write failed, when the file refused it (no room, not
    // writable); nothing after a write that committed or failed otherwise.
    std::optional<WriteRefusal> lastWriteRefusal() const { return writeRefusal_; }

private:
    DefaultsDatabase(std::filesystem::path path, sqlite3* db,
                     std::optional<WriteRefusal> readOnlyBecause = std::nullopt)
        : path_(std::move(path)), db_(db), readOnlyBecause_(readOnlyBecause) {}
    bool exec(const char* sql);
    // The write-ahead log, its sync level and the table.
    bool setUp(bool logFailures = true);
    bool reopenForWriting();
    WriteRefusal reasonTheFileStillRefuses() const;
    void noteWriteRefusal(int systemError);
    // Whether the last call failed because the file is no database or a corrupt one.
    bool lastErrorIsDamage() const;
    std::filesystem::path path_;
    sqlite3* db_;
    // Opened for reading only, because the file could not be written.
    std::optional<WriteRefusal> readOnlyBecause_;
    std::optional<WriteRefusal> writeRefusal_;
    bool quiet_ = false;
};

}  // namespace fnd
