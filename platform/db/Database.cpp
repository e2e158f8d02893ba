/*
 * Implements a SQLite database that checks its file once, binds fnd::Values to statements, and
 * carries on in an in-memory copy when the file refuses writes. open() goes through openConnection
 * and checkOnce, falling back to holdFromFile when a recorded write refusal allows it.
 * executeUpdate runs statements through run, prepare and bindArguments. When the file refuses a
 * write, holdAfterRefusal copies the file into memory and replays the open transaction there.
 * hold() records the reason and takes a place on the held stores' clock, whose ticks call
 * writeBackOnTheClock, and tryWriteBack switches the connection back to the file once the file
 * accepts writes. Errors live in errorCode_ and errorMessage_; writeRefusal_ is set only after
 * recordError, which clears it.
 */
#include "platform/db/Database.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/db/SqliteHandles.h"
#include "platform/db/StoreInMemory.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/StoreCheck.h"
#include "platform/foundation/StoreReading.h"

namespace db {

namespace {

// A fault point for the tests that kill the application inside a write:
// with QD_HOLD_COMMIT="<file name>:<milliseconds>" in the environment, each
// commit to a file of that name says so in the log (flushed), then waits
// that long with the transaction still open, so a kill can be aimed there.
// Without it (always, outside those tests) a commit runs at once.
void holdCommitIfAsked(const std::filesystem::path& file) {
    const char* asked = std::getenv("QD_HOLD_COMMIT");
    if (!asked || !*asked) return;
    const std::string rule = asked;
    // Splits at the last colon and compares only the file name, not the path: "a:b.db:200" names
    // "a:b.db" and waits 200 ms.
    const auto colon = rule.rfind(':');
    if (colon == std::string::npos || rule.substr(0, colon) != file.filename().string()) return;
    // atoi gives 0 for text that is not a number, so that case, like a zero or negative wait, is
    // ignored.
    const int milliseconds = std::atoi(rule.c_str() + colon + 1);
    if (milliseconds <= 0) return;
    fnd::log("database: holding the commit of %@ for %d ms", file.filename().string(), milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// Stores the path only; nothing touches the file until open().
Database::Database(std::filesystem::path path) : path_(std::move(path)) {}

std::shared_ptr<Database> Database::databaseWithPath(std::filesystem::path path) {
    return std::make_shared<Database>(std::move(path));
}

// The clock hold is ended before the final write back. That write back passes false, so the
// application is not told of it. Memory kept in heldWhileClosed_ is not written here, because
// connection_ is null after close().
Database::~Database() {
    if (clockHold_) clockHold_->end();
    if (heldBecause_ && connection_) tryWriteBack(false);
    fnd::heldstores::release(clockHold_);
}

bool Database::open() {
    if (connection_) return true;
    // Reopening after a close() that kept memory reuses that memory and tries the file at once,
    // skipping every check.
    if (heldWhileClosed_) {
        connection_ = std::move(heldWhileClosed_);
        tryWriteBack();
        return true;
    }
    // The checks run only until checked_ is set; after that, later opens go straight to
    // openConnection.
    if (!checked_) {
        fnd::brokenstores::recallUntold(path_);
        // Before SQLite reads the file: it would take a main file lost behind its log for a new one and delete the log.
        const fnd::StoreCheck lost = fnd::checkBeforeOpening(path_);
        // A broken file that cannot be moved aside fails the open untouched. Once it is moved
        // aside the path is free, so openConnection creates a fresh file.
        if (lost.health == fnd::StoreCheck::Health::Broken && !setAside(lost)) return false;
    }
    if (openConnection() && checkOnce()) {
        // A file that may not be written (a disk mounted read-only) is held as it is.
        if (sqlite3_db_readonly(connection_->handle, "main") == 1) return holdFromFile(fnd::WriteRefusal::NotWritable);
        return true;
    }
    // What cannot be written now is still read, and written in memory.
    return writeRefusal_ && holdFromFile(*writeRefusal_);
}

bool Database::openConnection() {
    sqlite3* handle = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so its message and its refusal
    // reason are read from it while it is still wrapped here.
    int result = sqlite3_open_v2(path_.c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto connection = std::make_shared<detail::Connection>(handle);
    if (result != SQLITE_OK) {
        // With no handle at all, the message comes from the result code alone.
        recordError(result, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        writeRefusal_ = fnd::writeRefusalOf(handle);
        return false;
    }
    // The busy timeout belongs to each handle, so every new connection, memory copies included,
    // sets it again.
    sqlite3_busy_timeout(handle, busyTimeoutMs_);
    connection_ = std::move(connection);
    clearError();
    return true;
}

bool Database::checkOnce() {
    if (checked_) return true;
    const fnd::StoreCheck check = fnd::checkStore(connection_->handle);
    if (check.health == fnd::StoreCheck::Health::Sound) {
        checked_ = true;
        return true;
    }
    // recordError clears writeRefusal_, so the refusal must be read after it and before the handle
    // is dropped.
    recordError(check.code, check.message);
    writeRefusal_ = fnd::writeRefusalOf(connection_->handle);
    connection_.reset();
    // Out of reach stays unchecked: connection_ is null, checked_ stays false, and a later open()
    // checks again.
    if (check.health == fnd::StoreCheck::Health::OutOfReach) return false;
    // Anything else is broken: it is set aside and a fresh file is opened. If either step fails,
    // writeRefusal_ decides whether open() falls back to memory.
    if (!setAside(check) || !openConnection()) return false;
    checked_ = true;
    return true;
}

bool Database::setAside(const fnd::StoreCheck& check) {
    // The check's error is recorded first, so the caller can read why the open failed even when
    // the move fails too.
    recordError(check.code, check.message);
    fnd::log("database: %@ cannot be read: %@", path_.filename().string(), check.message);
    auto aside = fnd::brokenstores::setAside(path_);
    if (!aside) {
        fnd::log("database: %@ could not be moved aside: %@", path_.filename().string(), aside.error().message());
        return false;
    }
    return true;
}

bool Database::holdFromFile(fnd::WriteRefusal why) {
    // Any file connection is dropped first; the store is rebuilt from a read-only view of the
    // file.
    connection_.reset();
    std::error_code error;
    // No folder to hold a file is no store at all.
    if (!std::filesystem::is_directory(path_.parent_path(), error)) return false;
    sqlite3* memory = nullptr;
    if (sqlite3* reading = fnd::openStoreForReading(path_, SQLITE_OPEN_FULLMUTEX)) {
        sqlite3_busy_timeout(reading, busyTimeoutMs_);
        // Once checked_ is set, no second check runs here.
        const fnd::StoreCheck check = checked_ ? fnd::StoreCheck{} : fnd::checkStore(reading);
        if (check.health == fnd::StoreCheck::Health::OutOfReach) {
            recordError(check.code, check.message);
            sqlite3_close(reading);
            return false;
        }
        // A damaged file that may not be set aside is not read.
        if (check.health == fnd::StoreCheck::Health::Sound)
            memory = storememory::copyIntoMemory(reading, SQLITE_OPEN_FULLMUTEX);
        sqlite3_close(reading);
    }
    // No file is nothing to read: a store never written starts empty.
    const bool readWhole = memory != nullptr || !std::filesystem::exists(path_, error);
    if (!memory) {
        if (!readWhole)
            fnd::log("database: %@ cannot be read; what is written from now on is held in memory only",
                     path_.filename().string());
        memory = storememory::emptyMemory(SQLITE_OPEN_FULLMUTEX);
    }
    // If even an empty in-memory database cannot be made, open() fails.
    if (!memory) return false;
    connection_ = std::make_shared<detail::Connection>(memory);
    sqlite3_busy_timeout(memory, busyTimeoutMs_);
    // Marked checked, so a later open() does not run the file checks on this memory.
    checked_ = true;
    clearError();
    hold(why, readWhole);
    return true;
}

bool Database::holdAfterRefusal(fnd::WriteRefusal why) {
    // The statements of the open transaction are taken out first, starting with its BEGIN. The
    // rollback returns the file to its state before BEGIN, the copy is taken of that state, and
    // the statements replay in memory through run, so they are not recorded again. The write that
    // failed runs again in executeUpdate.
    auto replay = std::exchange(transaction_, {});
    sqlite3* file = connection_->handle;
    // Autocommit 0 means a transaction is open; only then is there anything to roll back.
    if (sqlite3_get_autocommit(file) == 0) sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3* memory = storememory::copyIntoMemory(file, SQLITE_OPEN_FULLMUTEX);
    // Without a copy the write's own error stands.
    if (!memory) return false;
    connection_ = std::make_shared<detail::Connection>(memory);
    sqlite3_busy_timeout(memory, busyTimeoutMs_);
    hold(why, true);
    for (const auto& [sql, arguments] : replay) {
        if (!run(sql, arguments)) {
            fnd::log("database: a statement of %@ did not run again in memory: %@", path_.filename().string(),
                     errorMessage_);
            return false;
        }
    }
    return true;
}

void Database::hold(fnd::WriteRefusal why, bool readWhole) {
    heldBecause_ = why;
    mayWriteBack_ = readWhole;
    // A file whose content was not read is never written over: nothing to try.
    if (mayWriteBack_ && !clockHold_)
        clockHold_ = fnd::heldstores::hold([this] { writeBackOnTheClock(); }, writeBackRunner_);
    // The log line appears only when note reports this file as newly noted.
    if (fnd::readonlystores::note(path_, why, readWhole))
        fnd::log("database: %@ cannot be written (%@); held in memory", path_.filename().string(),
                 std::string(fnd::describe(why)));
}

bool Database::tryWriteBack(bool announce) {
    // Never while a transaction is open, because memory then holds a half-finished transaction; a
    // store not read whole is never written back.
    if (!heldBecause_ || !mayWriteBack_ || !connection_ || inTransaction()) return false;
    auto back = storememory::writeBack(connection_->handle, path_, SQLITE_OPEN_FULLMUTEX, busyTimeoutMs_);
    if (!back.connection) {
        // A failure that names a new refusal replaces the reason; otherwise the earlier reason
        // stays and memory stays the connection.
        if (back.refusal) heldBecause_ = back.refusal;
        return false;
    }
    // From here statements go to the file again.
    connection_ = std::make_shared<detail::Connection>(back.connection);
    heldBecause_.reset();
    fnd::log("database: %@ takes writes again; what memory held is written to it", path_.filename().string());
    fnd::heldstores::release(clockHold_);
    if (announce) fnd::heldstores::writtenBack(path_);
    return true;
}

void Database::writeBackOnTheClock() {
    if (connection_) {
        tryWriteBack();
        return;
    }
    if (!heldWhileClosed_) return;
    // Closed, the memory kept for the next open() goes to the file all the same.
    connection_ = std::move(heldWhileClosed_);
    if (!tryWriteBack()) heldWhileClosed_ = std::move(connection_);
    connection_.reset();
}

bool Database::close() {
    // Memory that cannot reach the file yet is kept for the next open(). A ResultSet still reading
    // keeps the old connection alive through its Statement, which holds a shared pointer to it.
    if (heldBecause_ && connection_ && !tryWriteBack()) heldWhileClosed_ = connection_;
    connection_.reset();
    return true;
}

void Database::setBusyTimeout(double seconds) {
    // Truncated to whole milliseconds: 2.5 gives 2500 and 0.0015 gives 1. Zero or a negative value
    // gives 0, which turns the busy wait off.
    busyTimeoutMs_ = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    if (connection_) sqlite3_busy_timeout(connection_->handle, busyTimeoutMs_);
}

void Database::recordError() {
    // Needs an open connection_, since it reads that handle's code and message.
    sqlite3* handle = connection_->handle;
    recordError(sqlite3_errcode(handle), sqlite3_errmsg(handle));
    writeRefusal_ = fnd::writeRefusalOf(handle);
}

void Database::recordError(int code, std::string message) {
    errorCode_ = code;
    errorMessage_ = std::move(message);
    // Every recorded error clears writeRefusal_; callers that know of a refusal set it afterwards.
    writeRefusal_.reset();
}

void Database::clearError() { recordError(SQLITE_OK, {}); }

bool Database::bindArguments(detail::Statement& statement, const fnd::Array& arguments) {
    int expected = sqlite3_bind_parameter_count(statement.handle);
    // The counts must match exactly. Example: "?, ?" given three values fails with SQLITE_RANGE,
    // "the statement takes 2 values, 3 were given".
    if (expected != static_cast<int>(arguments.size())) {
        recordError(SQLITE_RANGE, "the statement takes " + std::to_string(expected) + " values, " +
                                      std::to_string(arguments.size()) + " were given");
        return false;
    }
    // SQLite numbers its parameters from 1, so the value at index i − 1 goes to parameter i.
    for (int i = 1; i <= expected; ++i) {
        const fnd::Value& value = arguments[static_cast<std::size_t>(i - 1)];
        int result = SQLITE_OK;
        switch (value.kind()) {
        case fnd::Value::Kind::Nil:
        case fnd::Value::Kind::Null: result = sqlite3_bind_null(statement.handle, i); break;
        case fnd::Value::Kind::Boolean:
        case fnd::Value::Kind::Integer: result = sqlite3_bind_int64(statement.handle, i, value.integerValue()); break;
        case fnd::Value::Kind::Real: result = sqlite3_bind_double(statement.handle, i, value.doubleValue()); break;
        case fnd::Value::Kind::Text:
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Value need not outlive the
            // statement.
            result = sqlite3_bind_text64(statement.handle, i, value.text().data(), value.text().size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case fnd::Value::Kind::Data:
            // An empty blob stays a blob (a null pointer would bind NULL).
            result = value.data().empty() ? sqlite3_bind_zeroblob(statement.handle, i, 0)
                                          : sqlite3_bind_blob64(statement.handle, i, value.data().data(),
                                                                value.data().size(), SQLITE_TRANSIENT);
            break;
        // Arrays, dictionaries and objects land here.
        default:
            recordError(SQLITE_MISMATCH, "value " + std::to_string(i) + " is of a kind that cannot be stored");
            return false;
        }
        if (result != SQLITE_OK) {
            // A bind error comes from SQLite, so its own code and message are recorded.
            recordError();
            return false;
        }
    }
    return true;
}

std::shared_ptr<detail::Statement> Database::prepare(std::string_view sql, const fnd::Array& arguments) {
    if (!connection_) {
        recordError(SQLITE_MISUSE, "the database is not open");
        return nullptr;
    }
    sqlite3_stmt* handle = nullptr;
    // The length is passed, so the text need not end in NUL; only the first statement is compiled,
    // and any text after it is ignored.
    int result = sqlite3_prepare_v2(connection_->handle, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    if (result != SQLITE_OK || !handle) {
        sqlite3_finalize(handle);
        // Text that is only whitespace or comments prepares without error but yields no handle.
        if (result == SQLITE_OK) recordError(SQLITE_MISUSE, "the SQL text holds no statement");
        else recordError();
        return nullptr;
    }
    // The statement holds the connection, which keeps it alive after a close().
    auto statement = std::make_shared<detail::Statement>(connection_, handle);
    if (!bindArguments(*statement, arguments)) return nullptr;
    return statement;
}

bool Database::executeUpdate(std::string_view sql, const fnd::Array& arguments) {
    if (!run(sql, arguments)) {
        // Refused by the file: the store goes on in memory, this write with it.
        if (!writeRefusal_ || heldBecause_ || !connection_ || !holdAfterRefusal(*writeRefusal_) || !run(sql, arguments))
            return false;
    }
    afterWrite(sql, arguments);
    return true;
}

void Database::afterWrite(std::string_view sql, const fnd::Array& arguments) {
    // Inside a transaction on the file, each statement is kept for a possible replay; in memory
    // nothing is kept.
    if (inTransaction()) {
        if (!heldBecause_) transaction_.emplace_back(std::string(sql), arguments);
        return;
    }
    // Outside a transaction, the list is cleared (a COMMIT or ROLLBACK ended it). tryWriteBack
    // returns at once unless memory is held.
    transaction_.clear();
    tryWriteBack();
}

bool Database::run(std::string_view sql, const fnd::Array& arguments) {
    auto statement = prepare(sql, arguments);
    if (!statement) return false;
    int result;
    // SQLite does not keep the system's error of a write that failed while
    // it ended a statement's own transaction (a full disk under the
    // file-size limit): it is read from errno, cleared first.
    errno = 0;
    // Rows are stepped through and thrown away; only the final result code counts.
    while ((result = sqlite3_step(statement->handle)) == SQLITE_ROW) {}
    if (result != SQLITE_DONE) {
        const int systemError = errno;
        recordError();
        // writeRefusal_ is taken from the saved errno only when recordError found no refusal and
        // SQLite kept no system error of its own.
        if (!writeRefusal_ && sqlite3_system_errno(connection_->handle) == 0)
            writeRefusal_ = fnd::writeRefusalOf(sqlite3_extended_errcode(connection_->handle), systemError);
        return false;
    }
    clearError();
    return true;
}

// Only prepares and binds; stepping happens in the ResultSet, so errors met while reading rows are
// not recorded here.
std::shared_ptr<ResultSet> Database::executeQuery(std::string_view sql, const fnd::Array& arguments) {
    auto statement = prepare(sql, arguments);
    if (!statement) return nullptr;
    clearError();
    return std::make_shared<ResultSet>(std::move(statement));
}

// 0 while closed, as is changes() below.
long long Database::lastInsertRowId() const { return connection_ ? sqlite3_last_insert_rowid(connection_->handle) : 0; }

int Database::changes() const { return connection_ ? sqlite3_changes(connection_->handle) : 0; }

// Going through executeUpdate means afterWrite records BEGIN as the first statement of
// transaction_.
bool Database::beginTransaction() { return executeUpdate("BEGIN IMMEDIATE TRANSACTION"); }
bool Database::commit() {
    // The hold applies only while a transaction is open; a stray COMMIT is not delayed.
    if (inTransaction()) holdCommitIfAsked(path_);
    return executeUpdate("COMMIT TRANSACTION");
}
bool Database::rollback() { return executeUpdate("ROLLBACK TRANSACTION"); }

bool Database::inTransaction() const { return connection_ && sqlite3_get_autocommit(connection_->handle) == 0; }

bool Database::tableExists(std::string_view tableName) {
    // Compared through lower() on both sides, so "Users" matches "users"; the name is bound, never
    // placed in the SQL text.
    auto rows = executeQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)",
                             {fnd::Value(tableName)});
    // True only when at least one row came back; a failed query gives false.
    return rows && rows->next();
}

}  // namespace db
