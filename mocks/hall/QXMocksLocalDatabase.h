// The local mock database: the two tables of "QXDS.db" (the file of the
// database proxy "QXDataBaseProxy"), one row per user and subject in each:
// `t_OnlineMock` holds a paper's archive (`DataModel`), `t_OnlineMockAnswer`
// the archive of its answer map (`DataAnswerMap`).
//
// Rows. `SubjectId` holds the store key: the decimal digits of the user id,
// "0", "16", "0" and the subject id read as one integer (user 123 and subject
// 45 give 1230160045). The key alone is ambiguous (user 1 with subject
// 501607 and user 101605 with subject 7 give the same one), so a row also
// names its exact pair in `TIPS` ("<user>/<subject>") and is found by both.
// A pair whose key would not fit in 64 bits (or a negative id) has no row:
// it is refused and nothing is read or written for it.
//
// Durability. One connection stays open for the run, in write-ahead-log mode
// without waiting for the disk: each write is one transaction, whole or
// absent, and once a write has returned it survives the process being
// killed the moment after (a power cut may lose the last ones, never the
// file). A write costs what its row costs, whatever else the file holds.
//
// Remaining exam time. A third table, `t_OnlineMockSurplusTime`, holds the
// seconds left of each user's mock, one row per exact (user, subject) pair.
// The clock stores them on every tick, so the row is written with one
// statement (its own small transaction) through the same connection as the
// answers: a kill gives back at most the second in progress.
//
// The connection is opened, and the tables made, when the exam hall's proxy
// is registered; they are made again (if missing) whenever it has to be
// opened anew. Everything runs on the UI thread. When the file cannot be opened, reads
// give nothing and writes answer false.
//
// A file that cannot be read as a database is moved aside when it is opened
// and a fresh one made (db::Database), so the picks from then on are kept;
// one out of reach for now is opened again on the next use. A file that
// cannot be written now (a read-only folder, a full disk) is held whole in
// memory by the connection: its tables give what they hold (the picks of a
// sitting cut short by a kill with them) and take every write, and the
// connection writes them back to the file once it takes them again. Until
// then the owner's progress written meanwhile is unsaved, with the reason
// the file gives. A write that fails (an I/O error) answers false and leaves
// the owner's progress unsaved until a later write of the same kind
// commits: each write holds the whole of what it stores (all the paper's
// answers, the time left).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/db/Database.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/WriteRefusal.h"

class QXMocksLocalDatabase {
public:
    enum class Table { Papers, Answers };

    // The statements that make the tables, exactly.
    static constexpr const char* kCreatePapers =
        "CREATE TABLE IF NOT EXISTS t_OnlineMock (id INTEGER PRIMARY KEY AUTOINCREMENT,SubjectId INTEGER,DataModel "
        "BLOB, DESC TEXT,TIPS TEXT)";
    static constexpr const char* kCreateAnswers =
        "CREATE TABLE IF NOT EXISTS t_OnlineMockAnswer (id INTEGER PRIMARY KEY AUTOINCREMENT,SubjectId INTEGER, "
        "DataAnswerMap BLOB, DESC TEXT,TIPS TEXT)";

    static constexpr const char* kCreateSurplusTimes =
        "CREATE TABLE IF NOT EXISTS t_OnlineMockSurplusTime (UserId INTEGER NOT NULL, SubjectId INTEGER NOT NULL, "
        "Seconds INTEGER NOT NULL, PRIMARY KEY (UserId, SubjectId))";

    // One user's subject.
    struct Owner {
        long long userId = 0;
        long long subjectId = 0;
    };

    // The store key of the pair ("%lu0%d0%ld" of user, 16, subject), nothing
    // when it is negative or would not fit in 64 bits.
    static std::optional<long long> storeKey(const Owner& owner);
    // "t_OnlineMock" or "t_OnlineMockAnswer"; nothing for any other name.
    static std::optional<Table> tableNamed(std::string_view name);

    explicit QXMocksLocalDatabase(std::filesystem::path file);
    QXMocksLocalDatabase(const QXMocksLocalDatabase&) = delete;
    QXMocksLocalDatabase& operator=(const QXMocksLocalDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Opens the connection now, making the three tables when they are
    // missing; false when it cannot be now (then every use tries again).
    bool open();
    // Whether the table has the owner's row.
    bool hasRow(Table table, const Owner& owner);
    // The owner's blob, nothing when there is no row (or no file).
    std::optional<fnd::Data> read(Table table, const Owner& owner);
    // Replaces or inserts the owner's blob in one transaction. True once
    // committed (in memory too, while the file is held there).
    bool write(Table table, const Owner& owner, const fnd::Data& blob);

    // Stores the owner's remaining seconds in one statement. True once committed (as write).
    bool writeSurplusTime(const Owner& owner, long long seconds);
    // The owner's stored remaining seconds; nothing when none are stored (or no file).
    std::optional<long long> readSurplusTime(const Owner& owner);

    // Whether the owner's answers and time left are in the file as last
    // given: no write of either failed since the last one that committed,
    // and none is held in memory only.
    bool progressSaved(const Owner& owner);
    // Why the owner's unsaved progress could not be written, when the file
    // refused it (no room, or no right to write); nothing when it is saved
    // or failed otherwise.
    std::optional<fnd::WriteRefusal> progressRefusal(const Owner& owner);

private:
    // The open connection, opened (write-ahead log) on first use; nothing when
    // it cannot be now (asked again on the next use).
    db::Database* connection();
    bool makeTables();
    bool commitBlob(Table table, const Owner& owner, const fnd::Data& blob);
    bool commitSurplusTime(const Owner& owner, long long seconds);
    // The kinds of progress, each kept whole by its own writes.
    enum class Progress { Answers, TimeLeft };
    void noteProgressWrite(Progress progress, const Owner& owner, bool committed);
    // Why the connection holds the store in memory; nothing while it is the
    // file's (then nothing written is held only in memory).
    std::optional<fnd::WriteRefusal> heldInMemory();

    std::filesystem::path file_;
    std::shared_ptr<db::Database> database_;
    bool lastOpenFailed_ = false;
    // Why the last opening or write failed, when the file refused it.
    std::optional<fnd::WriteRefusal> lastFailure_;
    // The owners' kinds of progress whose last write failed, (kind, user,
    // subject), and why when the file refused it.
    std::map<std::tuple<Progress, long long, long long>, std::optional<fnd::WriteRefusal>> unsaved_;
    // The kinds of progress written while the store is held in memory.
    std::set<std::tuple<Progress, long long, long long>> heldOnly_;
};
