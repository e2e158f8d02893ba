// The local mock database over a QXDS.db that cannot be read (random bytes,
// a real file cut short): kept aside under a dated name, a fresh file made,
// and the picks and time left given from then on read back by the next run.
// Over a disk that takes no more: the writes say they failed, nothing is
// moved aside, and the progress stays unsaved until each kind commits again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "mocks/hall/QXMocksLocalDatabase.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Table = QXMocksLocalDatabase::Table;
using qd::test::keptAside;

const QXMocksLocalDatabase::Owner kCandidate{10086, 41019};
const QXMocksLocalDatabase::Owner kOtherMock{10086, 41018};

class QXMocksLocalDatabaseTest : public qd::test::PlatformTest {
protected:
    std::filesystem::path file() const { return fnd::sandbox::documents() / "QXDS.db"; }
};

TEST_F(QXMocksLocalDatabaseTest, AFileThatCannotBeReadIsKeptAsideAndThePicksAfterSurviveARestart) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"random bytes", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file(), qd::test::randomBytes(40 * 1024))); }},
        {"a real file cut short",
         [&] {
             {
                 QXMocksLocalDatabase earlier(file());
                 ASSERT_TRUE(earlier.write(Table::Papers, kCandidate, fnd::Data(400 * 1024, 7)));
                 ASSERT_TRUE(earlier.write(Table::Answers, kCandidate, {9, 9}));
             }
             qd::test::cutShort(file(), 100000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
            std::filesystem::remove(entry.path());
        fnd::brokenstores::forget();
        c.breakIt();
        const std::string broken = qd::test::bytesOf(file());
        {
            QXMocksLocalDatabase store(file());
            ASSERT_TRUE(store.open());
            EXPECT_EQ(keptAside(file()), std::vector<std::string>{"QXDS.db.broken-20231115-061320"});
            EXPECT_EQ(qd::test::bytesOf(file().parent_path() / "QXDS.db.broken-20231115-061320"), broken);
            EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file()});
            EXPECT_FALSE(store.read(Table::Answers, kCandidate)) << "nothing of the broken file";
            EXPECT_TRUE(store.write(Table::Answers, kCandidate, {1}));
            EXPECT_TRUE(store.write(Table::Answers, kCandidate, {1, 2}));
            EXPECT_TRUE(store.writeSurplusTime(kCandidate, 6000));
            EXPECT_TRUE(store.progressSaved(kCandidate));
        }
        QXMocksLocalDatabase restarted(file());
        EXPECT_EQ(restarted.read(Table::Answers, kCandidate), (fnd::Data{1, 2}));
        EXPECT_EQ(restarted.readSurplusTime(kCandidate), 6000);
        EXPECT_EQ(keptAside(file()).size(), 1u);
        EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    }
}

TEST_F(QXMocksLocalDatabaseTest, AWriteThatFailsSaysSoAndTheProgressIsUnsavedUntilEachKindCommitsAgain) {
    QXMocksLocalDatabase store(file());
    ASSERT_TRUE(store.write(Table::Answers, kCandidate, {1}));
    ASSERT_TRUE(store.writeSurplusTime(kCandidate, 7000));
    ASSERT_TRUE(store.write(Table::Answers, kOtherMock, {5}));
    {
        qd::test::FileSizeCap full(0);
        EXPECT_FALSE(store.write(Table::Answers, kCandidate, {1, 2}));
        EXPECT_FALSE(store.writeSurplusTime(kCandidate, 6999));
        EXPECT_FALSE(store.write(Table::Papers, kOtherMock, {3})) << "a paper is kept no more than answers";
    }
    EXPECT_FALSE(store.progressSaved(kCandidate));
    EXPECT_TRUE(store.progressSaved(kOtherMock)) << "a paper that was not kept is fetched again: no progress";
    EXPECT_TRUE(keptAside(file()).empty());
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    {
        QXMocksLocalDatabase reader(file());
        EXPECT_EQ(reader.read(Table::Answers, kCandidate), (fnd::Data{1})) << "the file holds what it held";
        EXPECT_EQ(reader.readSurplusTime(kCandidate), 7000);
    }

    EXPECT_TRUE(store.write(Table::Answers, kCandidate, {1, 2}));
    EXPECT_FALSE(store.progressSaved(kCandidate)) << "the time left is still the one stored before";
    EXPECT_TRUE(store.writeSurplusTime(kCandidate, 6998));
    EXPECT_TRUE(store.progressSaved(kCandidate));
}

// A file that cannot be written when the hall opens it: what it holds is
// read, the picks and time left a kill left in the log among them (a
// read-only folder, a full disk), or nothing (a folder in the file's
// place); every write fails and leaves the progress unsaved with the
// reason, which decides what the hall says.
TEST_F(QXMocksLocalDatabaseTest, AFileThatCannotBeWrittenIsReadAndItsFailedWritesSayWhy) {
    using fnd::WriteRefusal;
    struct Case {
        const char* name;
        WriteRefusal why;
        bool folderInItsPlace;
        std::optional<fnd::Data> answers;  // read back
        std::optional<long long> seconds;
    } cases[] = {
        {"a read-only folder", WriteRefusal::NotWritable, false, fnd::Data{1, 2}, 6000},
        {"a full disk", WriteRefusal::NoRoom, false, fnd::Data{1, 2}, 6000},
        {"a folder in the file's place", WriteRefusal::NotWritable, true, std::nullopt, std::nullopt},
    };
    const auto live = file().parent_path() / "live.db";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file());
        {
            QXMocksLocalDatabase sitting(live);
            ASSERT_TRUE(sitting.write(Table::Answers, kCandidate, {1, 2}));
            ASSERT_TRUE(sitting.writeSurplusTime(kCandidate, 6000));
            if (c.folderInItsPlace) std::filesystem::create_directory(file());
            else qd::test::copyAsAKillLeavesIt(live, file());
        }
        std::optional<fnd::Data> answers;
        std::optional<long long> seconds;
        bool answerWritten = true, timeWritten = true, saved = true;
        std::optional<WriteRefusal> refusal;
        {
            qd::test::CannotBeWritten fault(c.why, file().parent_path());
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            QXMocksLocalDatabase store(file());
            answers = store.read(Table::Answers, kCandidate);
            seconds = store.readSurplusTime(kCandidate);
            answerWritten = store.write(Table::Answers, kCandidate, {1, 2, 3});
            timeWritten = store.writeSurplusTime(kCandidate, 5990);
            saved = store.progressSaved(kCandidate);
            refusal = store.progressRefusal(kCandidate);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_FALSE(answerWritten);
        EXPECT_FALSE(timeWritten);
        EXPECT_FALSE(saved);
        EXPECT_EQ(refusal, c.why);
        EXPECT_TRUE(keptAside(file()).empty());
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
            std::filesystem::remove_all(entry.path());
    }
}

}  // namespace
