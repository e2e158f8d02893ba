/*
 * Exercises a database queue that runs blocks one at a time on a thread of its own, sharing one
 * connection. The tests check several things: ordering under many writer threads, completions
 * returned to the main run loop, nested and transactional use, and that queued work still runs
 * when the queue goes away. Some tests release the last reference from outside and some from
 * inside one of its own blocks. Each test gets a new queue over queue.db with an empty log table.
 * The UNIQUE constraint on n is what exposes two blocks that overlapped.
 */
#include <atomic>
#include <future>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/db/DatabaseQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestEnvironment.h"

namespace {

class DatabaseQueueTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // All blocks reach the file through this one queue; only the later tests open a second,
        // separate connection to read what was committed.
        queue = db::DatabaseQueue::databaseQueueWithPath(fnd::sandbox::documents() / "queue.db");
        queue->inDatabase([](db::Database& database) {
            ASSERT_TRUE(database.isOpen());
            // Durability is not under test here; without it the many small writes are quick.
            ASSERT_TRUE(database.executeUpdate("PRAGMA synchronous = OFF"));
            ASSERT_TRUE(database.executeUpdate(
                "CREATE TABLE log (n INTEGER UNIQUE, writer INTEGER, seq INTEGER, thread TEXT)"));
        });
    }

    // The thread id is written as text so it can be stored in the log's TEXT column and compared
    // after the run.
    static std::string threadName() {
        std::ostringstream name;
        name << std::this_thread::get_id();
        return name.str();
    }

    std::shared_ptr<db::DatabaseQueue> queue;
};

// Each block reads the current count and writes the next number: any two
// blocks that overlapped would write the same number and break UNIQUE.
TEST_F(DatabaseQueueTest, BlocksFromManyThreadsRunOneAtATimeInTheirOrder) {
    constexpr int kWriters = 6;
    constexpr int kBlocksEach = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            for (int seq = 0; seq < kBlocksEach; ++seq) {
                queue->inDatabaseAsync([&, writer, seq](db::Database& database) {
                    auto rows = database.executeQuery("SELECT count(*) FROM log");
                    // If the count cannot be read, next is -1, which then fails the check that n
                    // runs 0, 1, 2 in order.
                    long long next = rows && rows->next() ? rows->longLongIntForColumn(0) : -1;
                    rows.reset();
                    // Yielding between the read and the write widens the gap in which two
                    // overlapping blocks would read the same count.
                    std::this_thread::yield();
                    if (!database.executeUpdate("INSERT INTO log (n, writer, seq, thread) VALUES (?, ?, ?, ?)",
                                                {next, writer, seq, threadName()}))
                        ++failures;
                });
            }
        });
    }
    // Joining only waits until every block has been queued. The synchronous read below is queued
    // behind all 240, so it sees every row.
    for (auto& writer : writers) writer.join();

    // Starting at -1 means each writer's first block must carry seq 0, and every later one must
    // follow in the order that writer queued it.
    std::vector<int> lastSeq(kWriters, -1);
    std::set<std::string> threads;
    long long rowsSeen = 0;
    queue->inDatabase([&](db::Database& database) {
        auto rows = database.executeQuery("SELECT * FROM log ORDER BY n");
        ASSERT_NE(rows, nullptr);
        while (rows->next()) {
            EXPECT_EQ(rows->longLongIntForColumn("n"), rowsSeen++);
            int writer = rows->intForColumn("writer");
            int seq = rows->intForColumn("seq");
            EXPECT_EQ(seq, lastSeq[static_cast<std::size_t>(writer)] + 1) << "writer " << writer;
            lastSeq[static_cast<std::size_t>(writer)] = seq;
            threads.insert(*rows->stringForColumn("thread"));
        }
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rowsSeen, kWriters * kBlocksEach);
    EXPECT_EQ(threads.size(), 1u);  // all on the queue's own thread
    // All blocks ran on one thread, and it is not the test's own thread.
    EXPECT_EQ(threads.count(threadName()), 0u);
}

TEST_F(DatabaseQueueTest, AsyncCompletionsComeBackOnTheUiThreadWithTheResult) {
    std::vector<long long> results;
    std::vector<bool> onUiThread;
    for (int i = 1; i <= 3; ++i) {
        // Each block returns the new row id, and its completion receives that value on the main
        // thread. Completions only run while the main run loop is pumped, which runUntil does
        // below.
        queue->inDatabaseAsync(
            [i](db::Database& database) {
                database.executeUpdate("INSERT INTO log (n) VALUES (?)", {i});
                return database.lastInsertRowId();
            },
            [&](long long rowId) {
                results.push_back(rowId);
                onUiThread.push_back(fnd::isMainThread());
            });
    }
    bool plainDone = false;
    // This block is queued last, so once its completion has run, the three before it have run too,
    // and their results can be checked in order.
    queue->inDatabaseAsync([](db::Database&) {}, [&] { plainDone = fnd::isMainThread(); });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return plainDone; }, 10));
    EXPECT_EQ(results, (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(onUiThread, (std::vector<bool>{true, true, true}));
}

TEST_F(DatabaseQueueTest, NestedAndTransactionalUse) {
    bool nestedRan = false;
    queue->inDatabase([&](db::Database& outer) {
        // A block that calls inDatabase on the same queue gets the same connection at once; if it
        // waited behind itself, it would never run.
        queue->inDatabase([&](db::Database& inner) {
            EXPECT_EQ(&inner, &outer);
            nestedRan = true;
        });
    });
    EXPECT_TRUE(nestedRan);

    // Setting rollback makes inTransaction undo row 1 and return false; the next call commits row
    // 2 and returns true.
    EXPECT_FALSE(queue->inTransaction([](db::Database& database, bool& rollback) {
        database.executeUpdate("INSERT INTO log (n) VALUES (1)");
        rollback = true;
    }));
    EXPECT_TRUE(queue->inTransaction(
        [](db::Database& database, bool&) { database.executeUpdate("INSERT INTO log (n) VALUES (2)"); }));
    // A commit that fails (a deferred foreign key left broken) is rolled back and reported.
    queue->inDatabase([](db::Database& database) {
        ASSERT_TRUE(database.executeUpdate("PRAGMA foreign_keys = ON"));
        ASSERT_TRUE(database.executeUpdate("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(database.executeUpdate(
            "CREATE TABLE child (p INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED)"));
    });
    // Child row 99 has no parent, and the deferred key is checked only at COMMIT. The commit
    // fails, row 3 is rolled back with it, and inTransaction returns false.
    EXPECT_FALSE(queue->inTransaction([](db::Database& database, bool&) {
        EXPECT_TRUE(database.executeUpdate("INSERT INTO log (n) VALUES (3)"));
        EXPECT_TRUE(database.executeUpdate("INSERT INTO child (p) VALUES (99)"));
    }));
    // Even after the failed commit, no transaction is left open on the connection.
    queue->inDatabase([](db::Database& database) { EXPECT_FALSE(database.inTransaction()); });

    // Another connection on the same file sees what was committed.
    queue->close();
    db::Database reader(queue->path());
    ASSERT_TRUE(reader.open());
    auto rows = reader.executeQuery("SELECT n FROM log ORDER BY n");
    std::vector<int> seen;
    while (rows && rows->next()) seen.push_back(rows->intForColumn(0));
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(DatabaseQueueTest, GoingAwayRunsWhatIsQueued) {
    auto path = queue->path();
    for (int n = 0; n < 20; ++n)
        queue->inDatabaseAsync(
            [n](db::Database& database) { database.executeUpdate("INSERT INTO log (n) VALUES (?)", {n}); });
    // Dropping the queue with 20 blocks still waiting runs all of them before the file is read, so
    // the count is 20.
    queue.reset();
    db::Database reader(path);
    ASSERT_TRUE(reader.open());
    auto rows = reader.executeQuery("SELECT count(*) FROM log");
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->intForColumn(0), 20);
}

}  // namespace

namespace {

TEST_F(DatabaseQueueTest, TheLastReferenceMayGoInsideItsOwnBlock) {
    auto path = queue->path();
    std::promise<void> bothQueued;
    std::shared_future<void> ready = bothQueued.get_future().share();
    bool done = false;
    // The raw pointer lets blocks be queued after the test's own reference is gone, with the first
    // block holding the only other one.
    db::DatabaseQueue* raw = queue.get();
    raw->inDatabaseAsync([held = queue, ready](db::Database& database) mutable {
        // The wait keeps the first block from finishing until the test has dropped its reference
        // and queued the second block. This makes the reset inside the block the one that releases
        // the queue.
        ready.wait();
        database.executeUpdate("INSERT INTO log (n) VALUES (1)");
        held.reset();  // the last reference by now
    });
    raw->inDatabaseAsync([](db::Database& database) { database.executeUpdate("INSERT INTO log (n) VALUES (2)"); },
                         [&] { done = true; });
    queue.reset();
    bothQueued.set_value();
    // The second block still runs, and its completion arrives, after the queue's last reference
    // went away inside the first block.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return done; }, 10));

    db::Database reader(path);
    ASSERT_TRUE(reader.open());
    auto rows = reader.executeQuery("SELECT count(*) FROM log");
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->intForColumn(0), 2);
}

}  // namespace
