// The local mock database over a QXDS.db that cannot be read (random bytes,
// a real file cut short): kept aside under a dated name, a fresh file made,
// and the picks and time left given from then on read back by the next run.
// Over a disk that takes no more: the writes are held in memory, nothing is
// moved aside, and the progress stays unsaved until the file takes them.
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

// A disk that fills while the hall writes: every write goes on in memory
// and reads back, the candidate's progress is unsaved for want of room, and
// the file keeps what it held; once the disk takes writes again, the next
// write takes everything held to the file.
TEST_F(QXMocksLocalDatabaseTest, WritesTheDiskRefusesAreHeldAndTheProgressUnsavedUntilTheFileTakesThem) {
    QXMocksLocalDatabase store(file());
    ASSERT_TRUE(store.write(Table::Answers, kCandidate, {1}));
    ASSERT_TRUE(store.writeSurplusTime(kCandidate, 7000));
    ASSERT_TRUE(store.write(Table::Answers, kOtherMock, {5}));
    {
        qd::test::FileSizeCap full(0);
        EXPECT_TRUE(store.write(Table::Answers, kCandidate, {1, 2}));
        EXPECT_TRUE(store.writeSurplusTime(kCandidate, 6999));
        EXPECT_TRUE(store.write(Table::Papers, kOtherMock, {3}));
        EXPECT_EQ(store.read(Table::Answers, kCandidate), (fnd::Data{1, 2}));
        EXPECT_EQ(store.readSurplusTime(kCandidate), 6999);
        EXPECT_FALSE(store.progressSaved(kCandidate));
        EXPECT_EQ(store.progressRefusal(kCandidate), fnd::WriteRefusal::NoRoom);
        EXPECT_TRUE(store.progressSaved(kOtherMock)) << "a paper is no progress";
    }
    EXPECT_TRUE(keptAside(file()).empty());
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    {
        QXMocksLocalDatabase reader(file());
        EXPECT_EQ(reader.read(Table::Answers, kCandidate), (fnd::Data{1})) << "the file holds what it held";
        EXPECT_EQ(reader.readSurplusTime(kCandidate), 7000);
    }

    EXPECT_TRUE(store.writeSurplusTime(kCandidate, 6998));
    EXPECT_TRUE(store.progressSaved(kCandidate)) << "the answers held went with the time";
    EXPECT_EQ(store.progressRefusal(kCandidate), std::nullopt);
    QXMocksLocalDatabase reader(file());
    EXPECT_EQ(reader.read(Table::Answers, kCandidate), (fnd::Data{1, 2}));
    EXPECT_EQ(reader.readSurplusTime(kCandidate), 6998);
    EXPECT_EQ(reader.read(Table::Papers, kOtherMock), (fnd::Data{3}));
}

// A file that cannot be written when the hall opens it: what it holds is
// read, the picks and time left a kill left in the log among them (a
// read-only folder, also without the log's shared memory; a full disk), or
// nothing (a folder in the file's place); every write is held in memory and
// reads back, and the progress is unsaved with the reason, which decides
// what the hall says.
TEST_F(QXMocksLocalDatabaseTest, AFileThatCannotBeWrittenIsReadAndWhatIsWrittenIsHeldWithTheReason) {
    using fnd::WriteRefusal;
    struct Case {
        const char* name;
        WriteRefusal why;
        bool folderInItsPlace;
        bool withSharedMemory;
        std::optional<fnd::Data> answers;  // read
        std::optional<long long> seconds;
    } cases[] = {
        {"a read-only folder", WriteRefusal::NotWritable, false, true, fnd::Data{1, 2}, 6000},
        {"a read-only folder, the log's shared memory gone", WriteRefusal::NotWritable, false, false, fnd::Data{1, 2},
         6000},
        {"a full disk", WriteRefusal::NoRoom, false, true, fnd::Data{1, 2}, 6000},
        {"a folder in the file's place", WriteRefusal::NotWritable, true, true, std::nullopt, std::nullopt},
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
            else qd::test::copyAsAKillLeavesIt(live, file(), c.withSharedMemory);
        }
        std::optional<fnd::Data> answers, answersBack;
        std::optional<long long> seconds, secondsBack;
        bool answerWritten = false, timeWritten = false, saved = true;
        std::optional<WriteRefusal> refusal;
        {
            qd::test::CannotBeWritten fault(c.why, file().parent_path());
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            QXMocksLocalDatabase store(file());
            answers = store.read(Table::Answers, kCandidate);
            seconds = store.readSurplusTime(kCandidate);
            answerWritten = store.write(Table::Answers, kCandidate, {1, 2, 3});
            timeWritten = store.writeSurplusTime(kCandidate, 5990);
            answersBack = store.read(Table::Answers, kCandidate);
            secondsBack = store.readSurplusTime(kCandidate);
            saved = store.progressSaved(kCandidate);
            refusal = store.progressRefusal(kCandidate);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_TRUE(answerWritten);
        EXPECT_TRUE(timeWritten);
        EXPECT_EQ(answersBack, (fnd::Data{1, 2, 3}));
        EXPECT_EQ(secondsBack, 5990);
        EXPECT_FALSE(saved);
        EXPECT_EQ(refusal, c.why);
        EXPECT_TRUE(keptAside(file()).empty());
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
            std::filesystem::remove_all(entry.path());
    }
}

}  // namespace
