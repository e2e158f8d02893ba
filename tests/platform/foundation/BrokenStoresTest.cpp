// Moving a store file that cannot be read out of the way: under a dated name
// in the device's zone, numbered when the name is taken, its journal files
// with it (a journal left beside a fresh file would be replayed into it);
// noted once a run, handed out once, and announced on the main queue.
#include <gtest/gtest.h>

#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::bytesOf;
using qd::test::keptAside;

class BrokenStoresTest : public qd::test::PlatformTest {
protected:
    std::filesystem::path file() const { return fnd::sandbox::documents() / "QXDS.db"; }
    // The file and its journals, each holding its own name.
    void writeWithJournals() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ASSERT_TRUE(fnd::writeFileAtomically(file().string() + suffix, std::string("was ") + suffix));
    }
};

TEST_F(BrokenStoresTest, TheFileAndItsJournalsMoveUnderADatedNameAndTheRunHearsOfItOnce) {
    std::vector<std::string> heard;
    auto listener = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(
        listener, fnd::brokenstores::kStoreSetAsideNotification,
        [&](const fnd::Notification& note) { heard.push_back(note.userInfo.stringValue()); });

    writeWithJournals();
    // The manual clock's start, 2023-11-14 22:13:20 UTC: 06:13:20 the next day in Shanghai.
    auto aside = fnd::brokenstores::setAside(file());
    ASSERT_TRUE(aside) << aside.error().message();
    EXPECT_EQ(aside->filename(), "QXDS.db.broken-20231115-061320");
    const std::string dated = "QXDS.db.broken-20231115-061320";
    EXPECT_EQ(keptAside(file()), (std::vector<std::string>{dated, dated + "-journal", dated + "-shm", dated + "-wal"}));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(file().string() + suffix)) << suffix;
        EXPECT_EQ(bytesOf(file().parent_path() / (dated + suffix)), std::string("was ") + suffix);
    }
    EXPECT_TRUE(heard.empty()) << "announced on the main queue, not inside the call";
    fnd::RunLoop::main().runUntil([&] { return !heard.empty(); }, 1);
    EXPECT_EQ(heard, std::vector<std::string>{file().string()});

    // The same store broken again in the same second: a numbered name, not told twice.
    writeWithJournals();
    aside = fnd::brokenstores::setAside(file());
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), dated + "-2");
    EXPECT_TRUE(std::filesystem::exists(file().parent_path() / (dated + "-2-wal")));
    EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file()});
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    advance(1);
    EXPECT_EQ(heard.size(), 1u);

    // Another store is a store of its own.
    const auto other = file().parent_path() / "other.defaults";
    ASSERT_TRUE(fnd::writeFileAtomically(other, "x"));
    ASSERT_TRUE(fnd::brokenstores::setAside(other));
    EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{other});
}

// The word is due until it has been said. A run that ends before (a kill
// moments after the start) leaves its copies marked; the next run notes them
// when it opens the store, with a copy of its own if the store is broken
// again, and one word tells both; a further run tells nothing. A mark whose
// copy never moved (the kill came between the two) is dropped.
TEST_F(BrokenStoresTest, ACopyARunDidNotGetToTellIsToldByTheNextOnce) {
    const std::string dated = "QXDS.db.broken-20231115-061320";
    writeWithJournals();
    ASSERT_TRUE(fnd::brokenstores::setAside(file()));
    EXPECT_EQ(qd::test::untoldMarks(file()), std::vector<std::string>{dated + ".untold"});
    EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file()});
    // A mark left by a kill before the move, and another store's copy not told either.
    ASSERT_TRUE(fnd::writeFileAtomically(file().string() + ".broken-20231115-061319.untold", ""));
    const auto other = file().parent_path() / "other.db";
    ASSERT_TRUE(fnd::writeFileAtomically(other, "x"));
    ASSERT_TRUE(fnd::brokenstores::setAside(other));

    // The next run: the store opens, and is broken again.
    fnd::brokenstores::forget();
    advance(1);
    fnd::brokenstores::recallUntold(file());
    writeWithJournals();
    auto again = fnd::brokenstores::setAside(file());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->filename(), "QXDS.db.broken-20231115-061321");
    fnd::brokenstores::recallUntold(file());  // once a run
    EXPECT_EQ(qd::test::untoldMarks(file()),
              (std::vector<std::string>{dated + ".untold", "QXDS.db.broken-20231115-061321.untold"}))
        << "the mark without its copy is dropped";
    const auto untold = fnd::brokenstores::takeUntold();
    EXPECT_EQ(untold, std::vector<std::filesystem::path>{file()});
    fnd::brokenstores::told(untold);
    EXPECT_EQ(qd::test::untoldMarks(file()), std::vector<std::string>{});
    EXPECT_EQ(qd::test::untoldMarks(other).size(), 1u) << "not opened this run: told when it is";
    EXPECT_EQ(keptAside(file()).size(), 8u) << "the copies stay, with their journals";

    // A further run says nothing of them.
    fnd::brokenstores::forget();
    fnd::brokenstores::recallUntold(file());
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
}

TEST_F(BrokenStoresTest, AFileThatCannotBeMovedIsNotNoted) {
    auto aside = fnd::brokenstores::setAside(file());  // there is none
    EXPECT_FALSE(aside);
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    EXPECT_TRUE(keptAside(file()).empty());
    EXPECT_TRUE(qd::test::untoldMarks(file()).empty());
}

}  // namespace
