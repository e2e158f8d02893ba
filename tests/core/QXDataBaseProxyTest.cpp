// The local database proxy on a real SQLite file in the test's home: the file
// appears on first use, the UI connection is closed after every statement,
// query rows stay readable after the close, and the background twins answer
// on their own thread.
#include "core/QXDataBaseProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/db/ResultSet.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestEnvironment.h"

namespace {

class QXDataBaseProxyTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        proxy = mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy");
    }
    std::shared_ptr<QXDataBaseProxy> proxy;
};

TEST_F(QXDataBaseProxyTest, FirstUpdateCreatesTheFileInDocumentsAndClosesTheConnection) {
    EXPECT_EQ(proxy->dataBasePath(), fnd::sandbox::documents() / "QXDS.db");
    EXPECT_FALSE(std::filesystem::exists(proxy->dataBasePath()));

    EXPECT_TRUE(proxy->executeUpdate("CREATE TABLE t_OnlineMock (id INTEGER, title TEXT)"));
    EXPECT_TRUE(std::filesystem::exists(proxy->dataBasePath()));
    EXPECT_FALSE(proxy->DB()->isOpen());
}

TEST_F(QXDataBaseProxyTest, FailingStatementAnswersNoAndLeavesTheDatabaseClosed) {
    EXPECT_FALSE(proxy->executeUpdate("INSERT INTO no_such_table VALUES (1)"));
    EXPECT_FALSE(proxy->DB()->isOpen());
    EXPECT_EQ(proxy->executeQuery("SELECT * FROM no_such_table"), nullptr);
}

TEST_F(QXDataBaseProxyTest, QueryRowsStayReadableAfterTheDatabaseWasClosed) {
    ASSERT_TRUE(proxy->executeUpdate("CREATE TABLE t_OnlineMockAnswer (qid INTEGER, choice TEXT)"));
    ASSERT_TRUE(proxy->executeUpdate("INSERT INTO t_OnlineMockAnswer VALUES (7, 'B')"));

    auto rows = proxy->executeQuery("SELECT qid, choice FROM t_OnlineMockAnswer");
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(proxy->DB()->isOpen());
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->intForColumn("qid"), 7);
    EXPECT_EQ(rows->stringForColumn("choice"), "B");
    EXPECT_FALSE(rows->next());
}

TEST_F(QXDataBaseProxyTest, BackgroundTwinsAnswerOnTheirOwnThread) {
    // Each answer is counted on the UI thread, whose loop the waits run: a
    // count made on the queue's thread alone would not wake them before
    // their time is up.
    int answers = 0;
    auto counted = [&answers] { fnd::dispatchAsyncMain([&answers] { ++answers; }); };
    std::atomic<bool> failedUpdate = true, onMain = false;
    std::atomic<int> rowCount = -1;
    proxy->multiThreadExecuteUpdate("CREATE TABLE t (x INTEGER)", [&](bool succeeded) {
        onMain = onMain || fnd::isMainThread();
        EXPECT_TRUE(succeeded);
        counted();
    });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return answers == 1; }, 10));
    proxy->multiThreadExecuteUpdate("INSERT INTO missing VALUES (1)", [&](bool succeeded) {
        onMain = onMain || fnd::isMainThread();
        failedUpdate = !succeeded;
        counted();
    });
    proxy->multiThreadExecuteQuery("SELECT count(*) AS n FROM t", [&](const std::shared_ptr<db::ResultSet>& rows) {
        onMain = onMain || fnd::isMainThread();
        rowCount = rows && rows->next() ? rows->intForColumn("n") : -2;
        counted();
    });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return answers == 3; }, 10));
    EXPECT_TRUE(failedUpdate);
    EXPECT_EQ(rowCount, 0);
    EXPECT_FALSE(onMain);
}

TEST_F(QXDataBaseProxyTest, DropDeletesTheFileOnceAndAnswersNoWithoutOne) {
    ASSERT_TRUE(proxy->executeUpdate("CREATE TABLE t (x INTEGER)"));
    ASSERT_TRUE(proxy->openDB());
    EXPECT_TRUE(proxy->dropDB());
    EXPECT_FALSE(std::filesystem::exists(proxy->dataBasePath()));
    EXPECT_FALSE(proxy->DB()->isOpen());
    EXPECT_FALSE(proxy->dropDB());
}

}  // namespace
