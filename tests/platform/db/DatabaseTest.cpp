#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DatabaseQueue.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/EmptyMainFileCases.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

// SQLite's primary result codes the tests look for.
constexpr int kSqliteError = 1;
constexpr int kSqliteMisuse = 21;

class DatabaseTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        path = fnd::sandbox::documents() / "QXDS.db";
        database = db::Database::databaseWithPath(path);
    }

    void openWithTable() {
        ASSERT_TRUE(database->open());
        ASSERT_TRUE(database->executeUpdate(
            "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, SubjectId INTEGER, Payload BLOB, DESC TEXT)"));
    }

    long long count(std::string_view table = "t") {
        auto rows = database->executeQuery("SELECT count(*) FROM " + std::string(table));
        return rows && rows->next() ? rows->longLongIntForColumn(0) : -1;
    }

    std::filesystem::path path;
    std::shared_ptr<db::Database> database;
};

TEST_F(DatabaseTest, OpeningCreatesTheFileAndStatementsNeedAnOpenDatabase) {
    EXPECT_FALSE(database->isOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(database->executeUpdate("CREATE TABLE t (a)"));
    EXPECT_EQ(database->lastErrorCode(), kSqliteMisuse);
    EXPECT_EQ(database->lastErrorMessage(), "the database is not open");
    EXPECT_EQ(database->executeQuery("SELECT 1"), nullptr);

    ASSERT_TRUE(database->open());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(database->open());
    EXPECT_TRUE(database->executeUpdate("CREATE TABLE t (a)"));
    EXPECT_TRUE(database->close());
    EXPECT_FALSE(database->isOpen());

    auto elsewhere = db::Database::databaseWithPath(home() / "no-such-folder" / "x.db");
    EXPECT_FALSE(elsewhere->open());
    EXPECT_TRUE(elsewhere->hadError());
}

TEST_F(DatabaseTest, BoundValuesOfEveryKindRoundTrip) {
    openWithTable();
    ASSERT_TRUE(database->executeUpdate("CREATE TABLE v (k INTEGER, x)"));
    const fnd::Data blob{0x00, 0x01, 0xff, 0x00};
    struct Case {
        const char* name;
        fnd::Value bound;
        fnd::Value stored;
    } cases[] = {
        {"text", "在线模考 'quoted' \"too\"", "在线模考 'quoted' \"too\""},
        {"text with NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty text", "", ""},
        {"integer", 42, 42},
        {"negative", -7, -7},
        {"64-bit integer", 1230160045LL * 1000000LL, 1230160045LL * 1000000LL},
        {"largest", INT64_MAX, INT64_MAX},
        {"real", 3.25, 3.25},
        {"boolean", true, 1},
        {"blob with zeros", blob, blob},
        {"empty blob", fnd::Data{}, fnd::Data{}},
        {"null", fnd::Value::null(), fnd::Value::null()},
        {"nil", fnd::Value(), fnd::Value::null()},
    };
    long long key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(database->executeUpdate("INSERT INTO v (k, x) VALUES (?, ?)", {++key, c.bound}))
            << database->lastErrorMessage();
        auto rows = database->executeQuery("SELECT x FROM v WHERE k = ?", {key});
        ASSERT_TRUE(rows && rows->next());
        fnd::Value read = rows->valueForColumn("x");
        EXPECT_EQ(read.kind(), c.stored.kind());
        EXPECT_EQ(read, c.stored);
        EXPECT_EQ(rows->valueForColumn(0), read);
        EXPECT_FALSE(rows->next());
    }
}

TEST_F(DatabaseTest, ColumnsReadByNameInAnyCaseAndByIndex) {
    openWithTable();
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId, Payload, DESC) VALUES (?, ?, ?)",
                                        {1230160045LL, fnd::Data{'a', 'b'}, "在线模考"}));
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {7}));
    auto rows = database->executeQuery("SELECT * FROM t ORDER BY id");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->valueForColumn("DESC"), fnd::Value());  // no row yet
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->columnIndexForName("subjectid"), 1);
    EXPECT_EQ(rows->longLongIntForColumn("SubjectId"), 1230160045LL);
    EXPECT_EQ(rows->intForColumn("SUBJECTID"), 1230160045);
    EXPECT_EQ(rows->stringForColumn("SubjectId"), "1230160045");  // numbers read as text
    EXPECT_EQ(rows->doubleForColumn(1), 1230160045.0);
    EXPECT_EQ(rows->dataForColumn("Payload"), (fnd::Data{'a', 'b'}));
    EXPECT_EQ(rows->stringForColumn(3), "在线模考");
    EXPECT_FALSE(rows->columnIsNull("desc"));
    // Unknown columns read as NULL.
    EXPECT_EQ(rows->columnIndexForName("TIPS"), -1);
    EXPECT_TRUE(rows->columnIsNull("TIPS"));
    EXPECT_EQ(rows->stringForColumn("TIPS"), std::nullopt);
    EXPECT_EQ(rows->valueForColumn(9), fnd::Value());

    ASSERT_TRUE(rows->next());
    EXPECT_TRUE(rows->columnIsNull("Payload"));
    EXPECT_EQ(rows->dataForColumn("Payload"), std::nullopt);
    EXPECT_EQ(rows->stringForColumn("DESC"), std::nullopt);
    EXPECT_EQ(rows->intForColumn("DESC"), 0);
    EXPECT_TRUE(rows->valueForColumn("DESC").isNull());
    EXPECT_FALSE(rows->next());
    EXPECT_FALSE(rows->next());  // the end stays the end
}

TEST_F(DatabaseTest, OutsideTextStaysAValue) {
    openWithTable();
    const std::string hostile = "x'); DROP TABLE t; --";
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (DESC) VALUES (?)", {hostile}));
    EXPECT_TRUE(database->tableExists("t"));
    auto rows = database->executeQuery("SELECT DESC FROM t WHERE DESC = ?", {hostile});
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->stringForColumn(0), hostile);
}

TEST_F(DatabaseTest, FailuresLeaveTheirErrorAndASuccessClearsIt) {
    openWithTable();
    struct Case {
        const char* name;
        std::function<bool()> run;
        int code;
        const char* message;
    } cases[] = {
        {"bad SQL", [&] { return database->executeUpdate("SELEC nonsense"); }, kSqliteError, "syntax error"},
        {"missing table", [&] { return database->executeQuery("SELECT * FROM nowhere") != nullptr; }, kSqliteError,
         "no such table"},
        {"too few values",
         [&] { return database->executeUpdate("INSERT INTO t (SubjectId, DESC) VALUES (?, ?)", {1}); }, 25,
         "takes 2 values"},
        {"a value that cannot be stored",
         [&] { return database->executeUpdate("INSERT INTO t (DESC) VALUES (?)", {fnd::Value::array({1})}); }, 20,
         "cannot be stored"},
        {"constraint",
         [&] {
             return database->executeUpdate("INSERT INTO t (id) VALUES (1)") &&
                    database->executeUpdate("INSERT INTO t (id) VALUES (1)");
         },
         19, "UNIQUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(database->hadError());
        EXPECT_EQ(database->lastErrorCode(), c.code);
        EXPECT_NE(database->lastErrorMessage().find(c.message), std::string::npos) << database->lastErrorMessage();
        EXPECT_TRUE(database->executeUpdate("DELETE FROM t"));
        EXPECT_FALSE(database->hadError());
    }
}

TEST_F(DatabaseTest, TransactionsCommitOrRollBack) {
    openWithTable();
    ASSERT_TRUE(database->beginTransaction());
    EXPECT_TRUE(database->inTransaction());
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {1}));
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {2}));
    EXPECT_EQ(count(), 2);
    ASSERT_TRUE(database->rollback());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(count(), 0);

    ASSERT_TRUE(database->beginTransaction());
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {3}));
    ASSERT_TRUE(database->commit());
    database->close();
    ASSERT_TRUE(database->open());
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(database->commit());  // nothing to commit
}

// The kill tests aim inside a write: the marker is logged while the
// transaction is still open, for the named file only.
TEST_F(DatabaseTest, AHeldCommitSaysSoWhileItsTransactionIsStillOpen) {
    openWithTable();
    auto other = db::Database::databaseWithPath(fnd::sandbox::documents() / "other.db");
    ASSERT_TRUE(other->open());
    ASSERT_TRUE(other->executeUpdate("CREATE TABLE t (id INTEGER)"));
    std::vector<std::pair<std::string, long long>> marks;  // the line, and the rows a second reader saw then
    static std::function<void(std::string_view)> sink;
    sink = [&](std::string_view line) {
        auto reader = db::Database::databaseWithPath(path);
        reader->open();
        auto rows = reader->executeQuery("SELECT count(*) FROM t");
        marks.emplace_back(std::string(line), rows && rows->next() ? rows->longLongIntForColumn(0) : -1);
    };
    fnd::setLogSink([](std::string_view line) { sink(line); });
    setenv("QD_HOLD_COMMIT", "QXDS.db:1", 1);
    for (auto* each : {database.get(), other.get()}) {
        ASSERT_TRUE(each->beginTransaction());
        ASSERT_TRUE(each->executeUpdate("INSERT INTO t (id) VALUES (1)"));
        EXPECT_TRUE(each->commit());
    }
    unsetenv("QD_HOLD_COMMIT");
    fnd::setLogSink(nullptr);
    EXPECT_EQ(marks,
              (std::vector<std::pair<std::string, long long>>{{"database: holding the commit of QXDS.db for 1 ms", 0}}))
        << "one mark, the row not yet visible to another reader";
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, AResultSetStaysReadableAfterItsDatabaseCloses) {
    openWithTable();
    for (int subject : {10, 20, 30})
        ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {subject}));
    // Open, query, close, then read: the rows are still there.
    auto rows = database->executeQuery("SELECT SubjectId FROM t ORDER BY SubjectId");
    ASSERT_NE(rows, nullptr);
    database->close();
    std::vector<int> read;
    while (rows->next()) read.push_back(rows->intForColumn("SubjectId"));
    EXPECT_EQ(read, (std::vector<int>{10, 20, 30}));

    // The database opens again, and a dropped database leaves its result sets working.
    ASSERT_TRUE(database->open());
    auto more = database->executeQuery("SELECT SubjectId FROM t ORDER BY SubjectId DESC");
    database.reset();
    ASSERT_TRUE(more->next());
    EXPECT_EQ(more->intForColumn(0), 30);
    more->close();
    EXPECT_FALSE(more->next());
    EXPECT_TRUE(more->columnIsNull(0));
}

TEST_F(DatabaseTest, TableExistsAnswersForTablesOnly) {
    openWithTable();
    ASSERT_TRUE(database->executeUpdate("CREATE INDEX t_subject ON t (SubjectId)"));
    EXPECT_TRUE(database->tableExists("t"));
    EXPECT_TRUE(database->tableExists("T"));
    EXPECT_FALSE(database->tableExists("t_subject"));
    EXPECT_FALSE(database->tableExists("t_OnlineMock"));
    EXPECT_FALSE(database->tableExists("t' OR '1'='1"));
}

}  // namespace

namespace {

using qd::test::bytesOf;
using qd::test::keptAside;

constexpr int kSqliteBusy = 5;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// The manual clock's start, 2023-11-15 06:13:20 in Shanghai.
constexpr const char* kDated = "QXDS.db.broken-20231115-061320";

class DatabaseFileTest : public DatabaseTest {
protected:
    // A real file of about a hundred pages: 200 rows of 2000 bytes, closed.
    void fillRealFile() {
        db::Database filler(path);
        ASSERT_TRUE(filler.open());
        ASSERT_TRUE(filler.executeUpdate("CREATE TABLE t (id INTEGER PRIMARY KEY, payload BLOB)"));
        ASSERT_TRUE(filler.beginTransaction());
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(filler.executeUpdate("INSERT INTO t (payload) VALUES (?)", {fnd::Data(2000, 0x5a)}));
        ASSERT_TRUE(filler.commit());
    }
    void removeEveryFile() {
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
            std::filesystem::remove(entry.path());
    }
    // A row written through the opened file, which is then closed, is read by the next opening.
    void expectTheWritesAfterKept(db::Database& opened) {
        ASSERT_TRUE(opened.executeUpdate("CREATE TABLE t (id INTEGER PRIMARY KEY, payload BLOB)"));
        ASSERT_TRUE(opened.executeUpdate("INSERT INTO t (payload) VALUES (?)", {"after"}));
        opened.close();
        db::Database reopened(path);
        ASSERT_TRUE(reopened.open());
        auto rows = reopened.executeQuery("SELECT payload FROM t");
        ASSERT_TRUE(rows && rows->next());
        EXPECT_EQ(rows->stringForColumn(0), "after");
    }
};

// What a disk fault or a copy cut short leaves: the file is kept aside under
// a dated name, a fresh file takes its place and keeps what is written from
// then on, and the application hears of it once a run.
TEST_F(DatabaseFileTest, AFileThatCannotBeReadIsKeptAsideAndAFreshOneKeepsTheWritesAfter) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        int code;  // what the check found
    } cases[] = {
        {"random bytes", [&] { ASSERT_TRUE(fnd::writeFileAtomically(path, qd::test::randomBytes(40 * 1024))); },
         kSqliteNotADatabase},
        {"cut short",
         [&] {
             fillRealFile();
             qd::test::cutShort(path, 100000);
         },
         kSqliteCorrupt},
        {"pages overwritten in the middle",
         [&] {
             fillRealFile();
             qd::test::overwritePages(path, 50, 3);
         },
         kSqliteCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeEveryFile();
        fnd::brokenstores::forget();
        c.breakIt();
        const std::string broken = bytesOf(path);

        db::Database opened(path);
        ASSERT_TRUE(opened.open()) << opened.lastErrorMessage();
        EXPECT_FALSE(opened.tableExists("t")) << "a fresh file";
        EXPECT_EQ(keptAside(path), std::vector<std::string>{kDated});
        EXPECT_EQ(bytesOf(path.parent_path() / kDated), broken) << "kept as it was";
        EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{path});

        ASSERT_NO_FATAL_FAILURE(expectTheWritesAfterKept(opened));
        EXPECT_EQ(keptAside(path).size(), 1u) << "a sound file stays where it is";
    }

    // Broken again within the same second: a numbered name, and no second word to the candidate.
    ASSERT_TRUE(fnd::writeFileAtomically(path, qd::test::randomBytes(8192)));
    db::Database again(path);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(keptAside(path), (std::vector<std::string>{kDated, std::string(kDated) + "-2"}));
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
}

// An empty main file beside a log that holds frames lost its pages in a
// crash of the disk: kept aside with the log before SQLite would delete it,
// and told. With nothing of the kind beside it, it is a file never written:
// made afresh where it is, quietly. Either way the writes after are kept.
TEST_F(DatabaseFileTest, AnEmptyFileIsLostBehindALogWithFramesElseNeverWritten) {
    for (const auto& c : qd::test::emptyMainFileCases(home() / "journal-makers")) {
        SCOPED_TRACE(c.name);
        removeEveryFile();
        fnd::brokenstores::forget();
        c.leave(path);

        db::Database opened(path);
        ASSERT_TRUE(opened.open()) << opened.lastErrorMessage();
        if (c.lost) {
            EXPECT_EQ(bytesOf(path.parent_path() / (std::string(kDated) + c.journal)), c.journalBytes)
                << "kept as it was";
            EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{path});
        } else {
            EXPECT_EQ(keptAside(path), std::vector<std::string>{});
            EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{});
        }
        ASSERT_NO_FATAL_FAILURE(expectTheWritesAfterKept(opened));
    }
}

// Busy or locked is no damage: the file stays as it is, open() fails, and
// the next open once it is free reads what it holds.
TEST_F(DatabaseFileTest, AFileOutOfReachForNowIsLeftAsItIsAndOpensOnceFree) {
    openWithTable();
    ASSERT_TRUE(database->executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {7}));
    database->close();
    db::Database holder(path);
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.executeUpdate("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(holder.executeUpdate("BEGIN EXCLUSIVE"));

    db::Database blocked(path);
    blocked.setBusyTimeout(0.05);
    EXPECT_FALSE(blocked.open());
    EXPECT_EQ(blocked.lastErrorCode(), kSqliteBusy);
    EXPECT_TRUE(keptAside(path).empty());
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());

    ASSERT_TRUE(holder.executeUpdate("COMMIT"));
    holder.close();
    ASSERT_TRUE(blocked.open());
    auto rows = blocked.executeQuery("SELECT SubjectId FROM t");
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->intForColumn(0), 7);
}

class UnwritableFileTest : public DatabaseFileTest {
protected:
    // Subjects 1 and 2 in the file itself, 3 committed after: only in the
    // log when the store is left as a kill leaves it, else in the file too.
    void writeThreeSubjects(bool leftByAKill, bool withSharedMemory = true) {
        const auto live = path.parent_path() / "live.db";
        db::Database writer(live);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.executeUpdate("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(writer.executeUpdate("CREATE TABLE t (id INTEGER PRIMARY KEY, SubjectId INTEGER)"));
        ASSERT_TRUE(writer.executeUpdate("INSERT INTO t (SubjectId) VALUES (1), (2)"));
        ASSERT_TRUE(writer.executeUpdate("PRAGMA wal_checkpoint(TRUNCATE)"));
        ASSERT_TRUE(writer.executeUpdate("INSERT INTO t (SubjectId) VALUES (3)"));
        if (leftByAKill) {
            qd::test::copyAsAKillLeavesIt(live, path, withSharedMemory);
            ASSERT_GT(std::filesystem::file_size(path.string() + "-wal"), 0u) << "the last commit is in the log";
            return;
        }
        writer.close();
        std::filesystem::copy_file(live, path);
    }
    static std::vector<long long> subjects(db::Database& store) {
        std::vector<long long> found;
        auto rows = store.executeQuery("SELECT SubjectId FROM t ORDER BY id");
        while (rows && rows->next()) found.push_back(rows->longLongIntForColumn(0));
        return found;
    }
    // The subjects the file holds, read by a connection of its own.
    std::vector<long long> subjectsInTheFile() const {
        db::Database file(path);
        EXPECT_TRUE(file.open());
        return subjects(file);
    }
    static std::vector<std::pair<std::filesystem::path, fnd::WriteRefusal>> untoldReadOnly() {
        std::vector<std::pair<std::filesystem::path, fnd::WriteRefusal>> stores;
        for (const auto& store : fnd::readonlystores::takeUntold()) stores.emplace_back(store.file, store.why);
        return stores;
    }
};

// A file that cannot be written now (a read-only folder, a full disk; a
// log whose shared memory is gone in a folder that takes no new file) is
// held whole in memory: every commit the log holds is read, writes go on
// there and are read back, also after a close, and the file is never
// touched. The run notes the store once. Once the file takes writes again,
// the next write puts everything held into it, and the store is the
// file's again.
TEST_F(UnwritableFileTest, AFileThatCannotBeWrittenIsHeldWholeInMemoryAndWrittenBackOnceItCanBe) {
    using fnd::WriteRefusal;
    for (const auto& c : qd::test::kUnwritableStoreCases) {
        SCOPED_TRACE(c.name);
        removeEveryFile();
        fnd::readonlystores::forget();
        writeThreeSubjects(c.leftByAKill, c.withSharedMemory);
        db::Database store(path);
        bool opened = false, written = false, reopened = false;
        std::optional<WriteRefusal> held;
        std::vector<long long> read, readBack, readAfterClose;
        {
            qd::test::CannotBeWritten fault(c.why, path.parent_path());
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            opened = store.open();
            held = store.heldInMemory();
            read = subjects(store);
            written = store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {9});
            readBack = subjects(store);
            store.close();
            reopened = store.open();
            readAfterClose = subjects(store);
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(held, c.why);
        EXPECT_EQ(read, (std::vector<long long>{1, 2, 3})) << "every commit";
        EXPECT_TRUE(written);
        EXPECT_EQ(readBack, (std::vector<long long>{1, 2, 3, 9}));
        EXPECT_TRUE(reopened);
        EXPECT_EQ(readAfterClose, readBack) << "memory is kept across a close";
        EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3})) << "the file holds what it held";
        EXPECT_EQ(untoldReadOnly(), (std::vector<std::pair<std::filesystem::path, WriteRefusal>>{{path, c.why}}))
            << "noted once";
        EXPECT_TRUE(keptAside(path).empty());

        // Room made, rights given back: the next write takes all of it to the file.
        EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {4}));
        EXPECT_EQ(store.heldInMemory(), std::nullopt);
        db::Database file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.heldInMemory(), std::nullopt);
        EXPECT_EQ(subjects(file), (std::vector<long long>{1, 2, 3, 9, 4}));
        EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {5}));
        EXPECT_EQ(subjects(file), (std::vector<long long>{1, 2, 3, 9, 4, 5})) << "the file's again";
    }
}

// Once the fault is gone, nothing needs to write: the held stores' clock
// tries the file every second, on the thread that uses the store, and once
// the file takes writes puts everything held in it, the store open or
// closed. The store is the file's again, says so, and leaves the clock,
// which stops. While the file still refuses, each try changes nothing.
TEST_F(UnwritableFileTest, TheClockWritesWhatIsHeldBackWithNothingElseWritten) {
    auto& loop = fnd::RunLoop::main();
    std::vector<std::string> told;
    auto listener = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(
        listener, fnd::heldstores::kStoreWrittenBackNotification,
        [&told](const fnd::Notification& note) { told.push_back(note.userInfo.stringValue()); });
    for (const auto& c : qd::test::kUnwritableStoreCases) {
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closed ? "; the store closed" : "; the store open"));
            removeEveryFile();
            fnd::readonlystores::forget();
            told.clear();
            writeThreeSubjects(c.leftByAKill, c.withSharedMemory);
            db::Database store(path);
            {
                qd::test::CannotBeWritten fault(c.why, path.parent_path());
                if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
                ASSERT_TRUE(store.open());
                ASSERT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {9}));
                if (closed) store.close();
                loop.advance(2 * fnd::heldstores::kRetrySeconds);
                EXPECT_EQ(fnd::heldstores::count(), 1u) << "refused still: held still";
            }
            EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3}));
            loop.advance(fnd::heldstores::kRetrySeconds);
            EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3, 9})) << "written by the clock";
            EXPECT_EQ(fnd::heldstores::count(), 0u);
            EXPECT_EQ(loop.timerCount(), 0u) << "nothing held, no clock";
            EXPECT_TRUE(loop.runUntil([&] { return !told.empty(); }, 5));
            EXPECT_EQ(told, std::vector<std::string>{path.string()});
            EXPECT_EQ(store.isOpen(), !closed);
            ASSERT_TRUE(store.open());
            EXPECT_EQ(store.heldInMemory(), std::nullopt);
            EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {4}));
            EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3, 9, 4})) << "the file's again";
        }
    }
}

// A database used through a queue is tried by the clock on the queue's
// thread, between its blocks: a block after the clock's second finds it
// the file's again.
TEST_F(UnwritableFileTest, ADatabaseOnAQueueIsWrittenBackByTheClock) {
    writeThreeSubjects(false);
    auto queue = db::DatabaseQueue::databaseQueueWithPath(path);
    std::optional<fnd::WriteRefusal> held;
    {
        qd::test::FileSizeCap full(0);
        queue->inDatabase([&](db::Database& store) {
            EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (?)", {9}));
            held = store.heldInMemory();
        });
    }
    ASSERT_EQ(held, fnd::WriteRefusal::NoRoom);
    fnd::RunLoop::main().advance(fnd::heldstores::kRetrySeconds);
    queue->inDatabase([&](db::Database& store) { held = store.heldInMemory(); });
    EXPECT_EQ(held, std::nullopt);
    EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3, 9}));
    EXPECT_EQ(fnd::heldstores::count(), 0u);
    auto& loop = fnd::RunLoop::main();
    EXPECT_TRUE(loop.runUntil([&] { return loop.timerCount() == 0; }, 5)) << "the clock stops";
}

// A disk that fills while the store is open: the write it refuses, with the
// transaction it belongs to, goes on in memory, where readers find it; the
// file keeps what it held. Once the disk takes writes again, the next write
// puts everything held into the file.
TEST_F(UnwritableFileTest, AWriteTheFileRefusesGoesOnInMemoryWithItsTransaction) {
    const fnd::Data large(64 * 1024, 1);
    struct Case {
        const char* name;
        std::function<void(db::Database&)> writeTwoAndThree;
    } cases[] = {
        {"a statement each",
         [&](db::Database& store) {
             EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId, Payload) VALUES (2, ?)", {large}));
             EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (3)"));
         }},
        {"one transaction, refused at its commit",
         [&](db::Database& store) {
             EXPECT_TRUE(store.beginTransaction());
             EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId, Payload) VALUES (2, ?)", {large}));
             EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (3)"));
             EXPECT_TRUE(store.commit()) << store.lastErrorMessage();
             EXPECT_FALSE(store.inTransaction());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        removeEveryFile();
        fnd::readonlystores::forget();
        db::Database store(path);
        ASSERT_TRUE(store.open());
        ASSERT_TRUE(store.executeUpdate("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(store.executeUpdate("CREATE TABLE t (id INTEGER PRIMARY KEY, SubjectId INTEGER, Payload BLOB)"));
        ASSERT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (1)"));
        std::vector<long long> read;
        {
            qd::test::FileSizeCap full(0);
            c.writeTwoAndThree(store);
            EXPECT_EQ(store.heldInMemory(), fnd::WriteRefusal::NoRoom);
            EXPECT_EQ(store.lastWriteRefusal(), std::nullopt) << "no write failed";
            read = subjects(store);
        }
        EXPECT_EQ(read, (std::vector<long long>{1, 2, 3}));
        EXPECT_EQ(subjectsInTheFile(), std::vector<long long>{1});
        EXPECT_TRUE(keptAside(path).empty());
        EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());

        EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (4)"));
        EXPECT_EQ(store.heldInMemory(), std::nullopt);
        EXPECT_EQ(subjectsInTheFile(), (std::vector<long long>{1, 2, 3, 4}));
    }
}

// What could not be read at all (a folder stands in the file's place) is
// held as an empty store: a sitting can still be written and read in
// memory, but nothing is ever written over what stands there.
TEST_F(UnwritableFileTest, AFileThatCannotBeReadAtAllIsHeldEmptyAndNeverWrittenOver) {
    std::filesystem::create_directory(path);
    db::Database store(path);
    bool opened = false;
    std::vector<long long> read;
    {
        qd::test::CannotBeWritten fault(fnd::WriteRefusal::NotWritable, path.parent_path());
        if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        opened = store.open();
        EXPECT_EQ(store.heldInMemory(), fnd::WriteRefusal::NotWritable);
        EXPECT_TRUE(store.executeUpdate("CREATE TABLE t (id INTEGER PRIMARY KEY, SubjectId INTEGER)"));
        EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (7)"));
        read = subjects(store);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(read, std::vector<long long>{7});
    std::filesystem::remove(path);
    EXPECT_TRUE(store.executeUpdate("INSERT INTO t (SubjectId) VALUES (8)"));
    EXPECT_EQ(fnd::heldstores::count(), 0u) << "never on the held stores' clock";
    fnd::RunLoop::main().advance(2 * fnd::heldstores::kRetrySeconds);
    EXPECT_EQ(store.heldInMemory(), fnd::WriteRefusal::NotWritable) << "nothing read, nothing written back";
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto noted = fnd::readonlystores::takeUntold();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].file, path);
    EXPECT_FALSE(noted[0].readWhole) << "what it held is not shown";
}

}  // namespace
