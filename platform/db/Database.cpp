#include "platform/db/Database.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/db/SqliteHandles.h"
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
    const auto colon = rule.rfind(':');
    if (colon == std::string::npos || rule.substr(0, colon) != file.filename().string()) return;
    const int milliseconds = std::atoi(rule.c_str() + colon + 1);
    if (milliseconds <= 0) return;
    fnd::log("database: holding the commit of %@ for %d ms", file.filename().string(), milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

Database::Database(std::filesystem::path path) : path_(std::move(path)) {}

std::shared_ptr<Database> Database::databaseWithPath(std::filesystem::path path) {
    return std::make_shared<Database>(std::move(path));
}

Database::~Database() = default;

bool Database::open() {
    if (connection_) return true;
    if (readOnlyBecause_) return openForReading(*readOnlyBecause_);
    if (!checked_) {
        fnd::brokenstores::recallUntold(path_);
        // Before SQLite reads the file: it would take a main file lost behind its log for a new one and delete the log.
        const fnd::StoreCheck lost = fnd::checkBeforeOpening(path_);
        if (lost.health == fnd::StoreCheck::Health::Broken && !setAside(lost)) return false;
    }
    if (openConnection() && checkOnce()) {
        // A file that may not be written (a disk mounted read-only) reads as it is.
        if (sqlite3_db_readonly(connection_->handle, "main") == 1) readOnlyBecause(fnd::WriteRefusal::NotWritable);
        return true;
    }
    // What cannot be written now is still read.
    return writeRefusal_ && openForReading(*writeRefusal_);
}

bool Database::openConnection() {
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(path_.c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto connection = std::make_shared<detail::Connection>(handle);
    if (result != SQLITE_OK) {
        recordError(result, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        writeRefusal_ = fnd::writeRefusalOf(handle);
        return false;
    }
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
    recordError(check.code, check.message);
    writeRefusal_ = fnd::writeRefusalOf(connection_->handle);
    connection_.reset();
    if (check.health == fnd::StoreCheck::Health::OutOfReach) return false;
    if (!setAside(check) || !openConnection()) return false;
    checked_ = true;
    return true;
}

bool Database::setAside(const fnd::StoreCheck& check) {
    recordError(check.code, check.message);
    fnd::log("database: %@ cannot be read: %@", path_.filename().string(), check.message);
    auto aside = fnd::brokenstores::setAside(path_);
    if (!aside) {
        fnd::log("database: %@ could not be moved aside: %@", path_.filename().string(), aside.error().message());
        return false;
    }
    return true;
}

bool Database::openForReading(fnd::WriteRefusal why) {
    sqlite3* handle = fnd::openStoreForReading(path_, SQLITE_OPEN_FULLMUTEX);
    // Without it the error of the opening for writing stands.
    if (!handle) return false;
    connection_ = std::make_shared<detail::Connection>(handle);
    sqlite3_busy_timeout(handle, busyTimeoutMs_);
    if (!checkOnce()) return false;
    clearError();
    readOnlyBecause(why);
    return true;
}

void Database::readOnlyBecause(fnd::WriteRefusal why) {
    readOnlyBecause_ = why;
    if (fnd::readonlystores::note(path_, why))
        fnd::log("database: %@ cannot be written (%@); read as it is", path_.filename().string(),
                 std::string(fnd::describe(why)));
}

bool Database::close() {
    connection_.reset();
    return true;
}

void Database::setBusyTimeout(double seconds) {
    busyTimeoutMs_ = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
    if (connection_) sqlite3_busy_timeout(connection_->handle, busyTimeoutMs_);
}

void Database::recordError() {
    sqlite3* handle = connection_->handle;
    recordError(sqlite3_errcode(handle), sqlite3_errmsg(handle));
    // A write to a file open for reading fails as read-only, whatever kept it from being written.
    writeRefusal_ =
        readOnlyBecause_ && (errorCode_ & 0xff) == SQLITE_READONLY ? readOnlyBecause_ : fnd::writeRefusalOf(handle);
}

void Database::recordError(int code, std::string message) {
    errorCode_ = code;
    errorMessage_ = std::move(message);
    writeRefusal_.reset();
}

void Database::clearError() { recordError(SQLITE_OK, {}); }

bool Database::bindArguments(detail::Statement& statement, const fnd::Array& arguments) {
    int expected = sqlite3_bind_parameter_count(statement.handle);
    if (expected != static_cast<int>(arguments.size())) {
        recordError(SQLITE_RANGE, "the statement takes " + std::to_string(expected) + " values, " +
                                      std::to_string(arguments.size()) + " were given");
        return false;
    }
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
            result = sqlite3_bind_text64(statement.handle, i, value.text().data(), value.text().size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case fnd::Value::Kind::Data:
            // An empty blob stays a blob (a null pointer would bind NULL).
            result = value.data().empty() ? sqlite3_bind_zeroblob(statement.handle, i, 0)
                                          : sqlite3_bind_blob64(statement.handle, i, value.data().data(),
                                                                value.data().size(), SQLITE_TRANSIENT);
            break;
        default:
            recordError(SQLITE_MISMATCH, "value " + std::to_string(i) + " is of a kind that cannot be stored");
            return false;
        }
        if (result != SQLITE_OK) {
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
    int result = sqlite3_prepare_v2(connection_->handle, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    if (result != SQLITE_OK || !handle) {
        sqlite3_finalize(handle);
        if (result == SQLITE_OK) recordError(SQLITE_MISUSE, "the SQL text holds no statement");
        else recordError();
        return nullptr;
    }
    auto statement = std::make_shared<detail::Statement>(connection_, handle);
    if (!bindArguments(*statement, arguments)) return nullptr;
    return statement;
}

bool Database::executeUpdate(std::string_view sql, const fnd::Array& arguments) {
    auto statement = prepare(sql, arguments);
    if (!statement) return false;
    int result;
    while ((result = sqlite3_step(statement->handle)) == SQLITE_ROW) {}
    if (result != SQLITE_DONE) {
        recordError();
        return false;
    }
    clearError();
    return true;
}

std::shared_ptr<ResultSet> Database::executeQuery(std::string_view sql, const fnd::Array& arguments) {
    auto statement = prepare(sql, arguments);
    if (!statement) return nullptr;
    clearError();
    return std::make_shared<ResultSet>(std::move(statement));
}

long long Database::lastInsertRowId() const { return connection_ ? sqlite3_last_insert_rowid(connection_->handle) : 0; }

int Database::changes() const { return connection_ ? sqlite3_changes(connection_->handle) : 0; }

bool Database::beginTransaction() { return executeUpdate("BEGIN IMMEDIATE TRANSACTION"); }
bool Database::commit() {
    if (inTransaction()) holdCommitIfAsked(path_);
    return executeUpdate("COMMIT TRANSACTION");
}
bool Database::rollback() { return executeUpdate("ROLLBACK TRANSACTION"); }

bool Database::inTransaction() const { return connection_ && sqlite3_get_autocommit(connection_->handle) == 0; }

bool Database::tableExists(std::string_view tableName) {
    auto rows = executeQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)",
                             {fnd::Value(tableName)});
    return rows && rows->next();
}

}  // namespace db
