// A SQLite database file. Made for a path and not opened then; open() opens
// it, creating the file (its folder must exist). Statements run on an open
// database only; on a closed one they fail with "the database is not open".
//
// The first opening checks the file (fnd::checkBeforeOpening, then
// fnd::checkStore). A file that cannot be read as a database (no database, a
// damaged one, an empty one beside a write-ahead log that holds frames) is
// moved aside under a dated name with its journal files (fnd::brokenstores,
// which tells the application) and a fresh, empty file takes its place (an
// empty file with no such log beside it is one never written: it is made
// afresh where it is, quietly); a file out of reach
// for now (busy, locked, an I/O error) is left as it is and open() fails, to
// be tried again. A write that fails otherwise than by the file refusing it
// (below; an I/O error of the device) fails as that statement: the file
// stays where it is.
//
// A file that cannot be written now (a read-only folder or disk, a full
// disk, the file-size limit) does not stop the database: it is held whole
// in memory. What the file holds is read without writing it
// (fnd::openStoreForReading: the commits still in the log with it) into an
// in-memory database, which then takes every statement as the file would;
// the same happens at the first write the file refuses, which runs again on
// the copy (with the statements of its transaction before it). So readers
// find what was written, on a healthy disk or not. heldInMemory() says so,
// and why. The file is tried again after each write in memory that ends a
// transaction, when closed, and every second by the held stores' clock
// (fnd::heldstores), whatever writes, on the thread that uses the database
// (setWriteBackRunner): once it takes writes (room made, rights given back)
// everything held is written to it in one transaction, the database goes on
// with the file, and fnd::heldstores says so. Closing keeps the memory for
// the next open(). The held copy is this object's own: another Database of the same
// file does not see it, and a write back replaces what the file holds. A
// file whose content could not be read at all is held as an empty database
// that is never written over it. Each file held so is noted once a run in
// fnd::readonlystores, which the application tells at launch.
//
// SQL text is always fixed by the program. Everything that comes from outside
// (ids, user texts, archives) is passed as bound values for "?" placeholders,
// never formatted into the SQL text. Bound values are fnd::Values:
//   nil or null -> NULL, boolean and integer -> 64-bit INTEGER,
//   real -> REAL, text -> TEXT, data -> BLOB.
// Other kinds (arrays, dictionaries, objects) cannot be bound: the statement
// fails. Only the first statement of an SQL text runs.
//
// One database object is used by one thread at a time (the UI thread, or the
// thread of a DatabaseQueue); other threads use their own object or a queue.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/ResultSet.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/WriteRefusal.h"

namespace fnd {
struct StoreCheck;
}  // namespace fnd

namespace db {

namespace detail {
struct Connection;
struct Statement;
}  // namespace detail

class Database : public fnd::Object {
public:
    explicit Database(std::filesystem::path path);
    static std::shared_ptr<Database> databaseWithPath(std::filesystem::path path);
    ~Database() override;

    const std::filesystem::path& databasePath() const { return path_; }

    // True when the database is open afterwards (also when it already was):
    // on a sound file, or on a fresh one that took a broken file's place.
    bool open();
    // True when closed. Result sets still reading keep the connection until they end.
    bool close();
    bool isOpen() const { return connection_ != nullptr; }
    // Why what the database holds lives in memory only (the file refused to
    // be written); nothing while it is the file's.
    std::optional<fnd::WriteRefusal> heldInMemory() const { return heldBecause_; }
    // How long a statement waits for another connection's lock before it fails (default 2 s).
    void setBusyTimeout(double seconds);
    // Where the held stores' clock tries the file while the database is
    // held in memory: the thread that uses it (a queue's). Without one, the
    // main thread, where the clock ticks.
    void setWriteBackRunner(fnd::heldstores::Runner runner) { writeBackRunner_ = std::move(runner); }

    // Runs a statement that returns no rows (or whose rows are not wanted). False on failure.
    bool executeUpdate(std::string_view sql, const fnd::Array& arguments = {});
    // Runs a query; nothing on failure (see lastErrorCode).
    std::shared_ptr<ResultSet> executeQuery(std::string_view sql, const fnd::Array& arguments = {});

    // SQLite's result code of the last statement (0 after a success) and its message.
    int lastErrorCode() const { return errorCode_; }
    const std::string& lastErrorMessage() const { return errorMessage_; }
    bool hadError() const { return errorCode_ != 0; }
    // Whether the last failure (an opening, a statement) was the file
    // refusing to be written, and why; nothing after a success (one held in
    // memory too) or another failure (busy, a damaged file).
    std::optional<fnd::WriteRefusal> lastWriteRefusal() const { return writeRefusal_; }

    long long lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    // BEGIN IMMEDIATE: takes the write lock at once, so that two connections
    // never deadlock upgrading their locks.
    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    bool tableExists(std::string_view tableName);

private:
    // Opens the connection without looking at the file.
    bool openConnection();
    // Checks the file once; a broken one is set aside and a fresh one opened.
    bool checkOnce();
    // Moves a broken file aside (fnd::brokenstores); false when it could not be moved.
    bool setAside(const fnd::StoreCheck& check);
    // Holds what the file holds in memory, as it cannot be written for the reason given.
    bool holdFromFile(fnd::WriteRefusal why);
    // The file refused a write: the connection's content (before the open
    // transaction) goes to memory and the transaction's statements run there again.
    bool holdAfterRefusal(fnd::WriteRefusal why);
    void hold(fnd::WriteRefusal why, bool readWhole);
    // Writes what memory holds back to the file when it takes it; whether it
    // did. `announce`: says so to the application (not as the database goes away).
    bool tryWriteBack(bool announce = true);
    // The clock's attempt: the memory written back, open or closed.
    void writeBackOnTheClock();
    // Runs one statement on the connection there is; false (with its error) on failure.
    bool run(std::string_view sql, const fnd::Array& arguments);
    // After a statement that succeeded: kept while a transaction on the file
    // is open, and memory written back once one in memory ends.
    void afterWrite(std::string_view sql, const fnd::Array& arguments);
    std::shared_ptr<detail::Statement> prepare(std::string_view sql, const fnd::Array& arguments);
    bool bindArguments(detail::Statement& statement, const fnd::Array& arguments);
    void recordError();
    void recordError(int code, std::string message);
    void clearError();

    std::filesystem::path path_;
    std::shared_ptr<detail::Connection> connection_;
    int busyTimeoutMs_ = 2000;
    bool checked_ = false;
    int errorCode_ = 0;
    std::string errorMessage_;
    std::optional<fnd::WriteRefusal> writeRefusal_;
    // While the file refuses writes: why, whether the memory may replace
    // what the file holds (it read it whole), and the memory while closed.
    std::optional<fnd::WriteRefusal> heldBecause_;
    bool mayWriteBack_ = false;
    std::shared_ptr<detail::Connection> heldWhileClosed_;
    // On the held stores' clock while memory may be written back.
    std::shared_ptr<fnd::heldstores::Hold> clockHold_;
    fnd::heldstores::Runner writeBackRunner_;
    // The statements of the transaction open on the file, from its BEGIN.
    std::vector<std::pair<std::string, fnd::Array>> transaction_;
};

}  // namespace db
