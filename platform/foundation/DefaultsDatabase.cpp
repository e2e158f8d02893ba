#include "platform/foundation/DefaultsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/StoreCheck.h"
#include "platform/foundation/StoreReading.h"
#include "platform/foundation/WriteRefusal.h"

namespace fnd {

namespace {

constexpr char kMagic[] = "SQLite format 3";
constexpr int kBusyMilliseconds = 2000;

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    explicit operator bool() const { return handle != nullptr; }
};

// A store that cannot be written now, opened to be read as it is.
void readOnlyStoreOpened(const std::filesystem::path& path, WriteRefusal why) {
    log("user defaults: %@ cannot be written (%@); read as it is", path.string(), std::string(describe(why)));
    readonlystores::note(path, why);
}

}  // namespace

bool DefaultsDatabase::isDatabaseFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[sizeof kMagic] = {};
    return file.read(header, sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

std::unique_ptr<DefaultsDatabase> DefaultsDatabase::open(const std::filesystem::path& path, bool* damaged) {
    // Made owner-only before SQLite sees it; its journal files take the same mode.
    int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        log("user defaults: cannot open %@: %@", path.string(), std::string(db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<DefaultsDatabase> database(new DefaultsDatabase(path, db));
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    const StoreCheck check = checkStore(db);
    if (check.health == StoreCheck::Health::Broken) {
        log("user defaults: %@ cannot be read: %@", path.filename().string(), check.message);
        if (damaged) *damaged = true;
        return nullptr;
    }
    if (check.health == StoreCheck::Health::Sound && database->setUp()) {
        // A file that may not be written (a disk mounted read-only) reads as it is.
        if (sqlite3_db_readonly(db, "main") == 1) {
            readOnlyStoreOpened(path, WriteRefusal::NotWritable);
            database->readOnlyBecause_ = WriteRefusal::NotWritable;
        }
        return database;
    }
    if (check.health != StoreCheck::Health::Sound)
        log("user defaults: %@ cannot be read: %@", path.filename().string(), check.message);
    else if (damaged) *damaged = database->lastErrorIsDamage();
    // A home that cannot be written, or a disk with no room for the store's
    // shared memory, fails the check or the set-up; what the file holds is
    // still read, the commits a kill left in the log with it.
    const auto refusal = sqlite3_db_readonly(db, "main") == 1 ? WriteRefusal::NotWritable : writeRefusalOf(db);
    if (!refusal) return nullptr;
    // Closed first: the reading must not share its shared memory.
    database.reset();
    sqlite3* reading = openStoreForReading(path, SQLITE_OPEN_NOMUTEX);
    if (!reading || checkStore(reading).health != StoreCheck::Health::Sound) {
        log("user defaults: %@ cannot be written (%@) nor read", path.string(), std::string(describe(*refusal)));
        readonlystores::note(path, *refusal, false);
        sqlite3_close(reading);
        return nullptr;
    }
    readOnlyStoreOpened(path, *refusal);
    return std::unique_ptr<DefaultsDatabase>(new DefaultsDatabase(path, reading, *refusal));
}

bool DefaultsDatabase::setUp(bool logFailures) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS defaults (key TEXT PRIMARY KEY, value BLOB NOT NULL)"}) {
        if (logFailures ? !exec(sql) : sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

// Tried at each write while the file is read only (quietly: it fails at
// each until room is made or rights given back): once it can be set up and
// its write lock taken, the writes go to it again. The reading connection
// goes first: a connection of this process opened beside it would share
// its read-only shared memory, and could never write.
bool DefaultsDatabase::reopenForWriting() {
    sqlite3_close(std::exchange(db_, nullptr));
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    db_ = db;
    if (opened) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (!opened || sqlite3_db_readonly(db_, "main") == 1 || !setUp(false) ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writeRefusal_ = reasonTheFileStillRefuses();
        sqlite3_close(std::exchange(db_, nullptr));
        return false;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    readOnlyBecause_.reset();
    log("user defaults: %@ takes writes again", path_.string());
    return true;
}

// A file that may be written whose shared memory may not (SQLite then reads
// through its own memory and refuses writes as read-only) still lacks what
// it lacked: room, or rights on the folder.
WriteRefusal DefaultsDatabase::reasonTheFileStillRefuses() const {
    if (!db_) return *readOnlyBecause_;
    if (sqlite3_db_readonly(db_, "main") == 1) return WriteRefusal::NotWritable;
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_READONLY) return *readOnlyBecause_;
    return writeRefusalOf(db_).value_or(*readOnlyBecause_);
}

bool DefaultsDatabase::lastErrorIsDamage() const { return isBrokenStoreCode(sqlite3_errcode(db_)); }

DefaultsDatabase::~DefaultsDatabase() { sqlite3_close(db_); }

bool DefaultsDatabase::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The failed call's system error outlives the log's own writes.
    const int systemError = errno;
    if (!quiet_) log("user defaults: %@ failed: %@", std::string(sql), std::string(message ? message : "?"));
    sqlite3_free(message);
    errno = systemError;
    return false;
}

std::optional<Dictionary> DefaultsDatabase::readAll(bool* damaged) {
    Statement select(db_, "SELECT key, value FROM defaults ORDER BY rowid");
    if (!select) {
        if (damaged) *damaged = lastErrorIsDamage();
        return std::nullopt;
    }
    Dictionary values;
    int step;
    while ((step = sqlite3_step(select.handle)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
        auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.handle, 1));
        Data data(bytes, bytes + sqlite3_column_bytes(select.handle, 1));
        Value value = unarchiveObjectWithData(data);
        if (key && !value.isNil()) values.set(key, std::move(value));
        else log("user defaults: an unreadable entry was skipped");
    }
    if (step != SQLITE_DONE) {
        if (damaged) *damaged = lastErrorIsDamage();
        return std::nullopt;
    }
    return values;
}

bool DefaultsDatabase::write(const std::vector<std::pair<std::string, Value>>& changes, bool quiet) {
    if (changes.empty()) return true;
    writeRefusal_.reset();
    quiet_ = quiet;
    // Read when SQLite keeps no system error of its own (below).
    errno = 0;
    if (readOnlyBecause_ && !reopenForWriting()) return false;
    if (!exec("BEGIN IMMEDIATE")) {
        noteWriteRefusal(errno);
        return false;
    }
    Statement upsert(db_,
                     "INSERT INTO defaults (key, value) VALUES (?, ?) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement remove(db_, "DELETE FROM defaults WHERE key = ?");
    bool ok = upsert && remove;
    for (const auto& [key, value] : changes) {
        if (!ok) break;
        sqlite3_stmt* statement = value.isNil() ? remove.handle : upsert.handle;
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!value.isNil()) {
            auto data = archivedDataWithRootObject(value);
            if (!data) {
                ok = false;
                break;
            }
            sqlite3_bind_blob(statement, 2, data->data(), static_cast<int>(data->size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    if (ok && exec("COMMIT")) return true;
    const int systemError = errno;
    if (!ok && !quiet_) log("user defaults: a write failed: %@", std::string(sqlite3_errmsg(db_)));
    noteWriteRefusal(systemError);
    exec("ROLLBACK");
    return false;
}

// Read before the rollback, which answers for itself. SQLite keeps no
// system error of a write past the file-size limit that failed as it
// committed: errno, cleared as the write began and read as the call
// failed, holds it.
void DefaultsDatabase::noteWriteRefusal(int systemError) {
    writeRefusal_ = writeRefusalOf(db_);
    if (!writeRefusal_ && sqlite3_system_errno(db_) == 0)
        writeRefusal_ = writeRefusalOf(sqlite3_extended_errcode(db_), systemError);
}

}  // namespace fnd
