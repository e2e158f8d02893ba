#include <gtest/gtest.h>

#include <functional>

#include "platform/db/Database.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/DefaultsDatabase.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/EmptyMainFileCases.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

using fnd::Dictionary;
using fnd::UserDefaults;
using fnd::Value;

namespace {

class UserDefaultsTest : public qd::test::PlatformTest {};

// What another process would read from the file now.
Value onDisk(const std::filesystem::path& file, std::string_view key) { return UserDefaults(file).objectForKey(key); }

TEST_F(UserDefaultsTest, TypedValuesSurviveARestartOfTheStore) {
    std::string longKey = "up5/user/login_" + std::string(5000, 'k') + "_cacheToken";
    {
        auto& defaults = UserDefaults::standard();
        defaults.setObject("token", longKey);
        defaults.setInteger(42, "count");
        defaults.setBool(true, "flag");
        defaults.setDouble(2.5, "ratio");
        defaults.setObject(fnd::Data{0, 1, 255}, "bytes");
        defaults.setObject(Value::array({Dictionary{{"7", "300"}}}), "kaoshiTimePlist");
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults::resetStandard();
    auto& reopened = UserDefaults::standard();
    EXPECT_EQ(reopened.stringForKey(longKey), "token");
    EXPECT_EQ(reopened.integerForKey("count"), 42);
    EXPECT_TRUE(reopened.boolForKey("flag"));
    EXPECT_EQ(reopened.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(reopened.dataForKey("bytes"), (fnd::Data{0, 1, 255}));
    EXPECT_EQ(reopened.objectForKey("kaoshiTimePlist").at(0)["7"].text(), "300");
}

TEST_F(UserDefaultsTest, SettingNothingRemovesTheKey) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("x", "UserID");
    defaults.setObject(Value(), "UserID");
    EXPECT_TRUE(defaults.objectForKey("UserID").isNil());
    EXPECT_FALSE(defaults.stringForKey("UserID").has_value());
}

TEST_F(UserDefaultsTest, UnsavedChangesAreWrittenWhenTheStoreGoesAway) {
    UserDefaults::standard().setObject("kept", "isFirst");
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().stringForKey("isFirst"), "kept");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNotStored) {
    auto& defaults = UserDefaults::standard();
    defaults.registerDefaults(Dictionary{{"ISEnableChooseCollectField", "1"}});
    EXPECT_EQ(defaults.stringForKey("ISEnableChooseCollectField"), "1");
    defaults.setObject("0", "ISEnableChooseCollectField");
    EXPECT_EQ(defaults.stringForKey("ISEnableChooseCollectField"), "0");
    defaults.synchronize();
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().stringForKey("ISEnableChooseCollectField"), "0");
    UserDefaults::standard().removeObjectForKey("ISEnableChooseCollectField");
    EXPECT_TRUE(UserDefaults::standard().objectForKey("ISEnableChooseCollectField").isNil());
}

TEST_F(UserDefaultsTest, RefusesObjectsAndNullsInsteadOfStoringThem) {
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.setObject(Value(std::make_shared<fnd::Object>()), "o"));
    EXPECT_FALSE(defaults.setObject(Value::array({Value::null()}), "n"));
    EXPECT_TRUE(defaults.objectForKey("o").isNil());
    EXPECT_TRUE(defaults.objectForKey("n").isNil());
}

// A file that cannot be read (a disk fault, a copy cut short) is kept aside
// under a dated name, the store starts empty, the
// application hears of it once, and what is written from then on is kept.
TEST_F(UserDefaultsTest, AFileThatCannotBeReadIsKeptAsideAndAFreshStoreKeepsTheWritesAfter) {
    const auto file = UserDefaults::standard().file();
    UserDefaults::resetStandard();
    // The manual clock's start, 2023-11-15 06:13:20 in Shanghai.
    const std::string dated = file.filename().string() + ".broken-20231115-061320";
    std::string corrupt("SQLite format 3\0", 16);
    corrupt += std::string(4080, '\x5a');
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"random bytes", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file, qd::test::randomBytes(40 * 1024))); }},
        {"an archive that does not read", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file, "QDKA\x01garbage")); }},
        {"a database header over garbage", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file, corrupt)); }},
        {"a real store cut short",
         [&] {
             {
                 UserDefaults filled(file);
                 for (int i = 0; i < 200; ++i) filled.setObject(std::string(2000, 'v'), "key" + std::to_string(i));
                 ASSERT_TRUE(filled.synchronize());
             }
             qd::test::cutShort(file, 100000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            std::filesystem::remove(entry.path());
        fnd::brokenstores::forget();
        c.breakIt();
        const std::string broken = qd::test::bytesOf(file);

        EXPECT_TRUE(UserDefaults::standard().dictionaryRepresentation().empty());
        EXPECT_EQ(qd::test::keptAside(file), std::vector<std::string>{dated});
        EXPECT_EQ(qd::test::bytesOf(file.parent_path() / dated), broken) << "kept as it was";
        EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file});
        UserDefaults::standard().setObject("again", "k");
        EXPECT_TRUE(UserDefaults::standard().synchronize());
        UserDefaults::resetStandard();
        EXPECT_EQ(UserDefaults::standard().objectForKey("k"), Value("again"));
        EXPECT_EQ(qd::test::keptAside(file).size(), 1u);
        UserDefaults::resetStandard();
    }
}

// An empty main file: lost behind a log that holds frames (a crash of the
// disk), it is kept aside with the log and told, as the mock store's is; a
// store never written (nothing beside it, or a kill while it was being made)
// is made afresh where it is, quietly. Either way the writes after are kept.
TEST_F(UserDefaultsTest, AnEmptyFileIsLostBehindALogWithFramesElseNeverWritten) {
    const auto file = UserDefaults::standard().file();
    UserDefaults::resetStandard();
    const std::string dated = file.filename().string() + ".broken-20231115-061320";
    for (const auto& c : qd::test::emptyMainFileCases(home() / "journal-makers")) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            std::filesystem::remove(entry.path());
        fnd::brokenstores::forget();
        c.leave(file);

        UserDefaults::standard().setObject("after", "k");
        EXPECT_TRUE(UserDefaults::standard().synchronize());
        if (c.lost) {
            EXPECT_EQ(qd::test::bytesOf(file.parent_path() / (dated + c.journal)), c.journalBytes) << "kept as it was";
            EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file});
        } else {
            EXPECT_EQ(qd::test::keptAside(file), std::vector<std::string>{});
            EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{});
        }
        UserDefaults::resetStandard();
        EXPECT_EQ(UserDefaults::standard().objectForKey("k"), Value("after"));
        UserDefaults::resetStandard();
    }
}

// A full disk is no damage: the write says it failed, the file and what it
// holds stay, and the changes reach it once there is room.
TEST_F(UserDefaultsTest, AWriteToAFullDiskFailsAndTheChangesWaitForRoom) {
    auto& defaults = UserDefaults::standard();
    const auto file = defaults.file();
    defaults.setObject("before", "kept");
    ASSERT_TRUE(defaults.synchronize());
    {
        qd::test::FileSizeCap full(0);
        defaults.setObject(std::string(64 * 1024, 'x'), "big");
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(defaults.lastWriteRefusal(), fnd::WriteRefusal::NoRoom) << "said as no room";
        UserDefaults::Batch batch(defaults);
        defaults.setObject("in a batch", "batched");
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(defaults.lastWriteRefusal(), fnd::WriteRefusal::NoRoom);
    }
    EXPECT_TRUE(qd::test::keptAside(file).empty());
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    EXPECT_EQ(UserDefaults(file).objectForKey("kept"), Value("before"));
    EXPECT_TRUE(UserDefaults(file).objectForKey("big").isNil());
    EXPECT_TRUE(defaults.isUnsaved("big"));
    EXPECT_TRUE(defaults.isUnsaved("batched"));
    EXPECT_FALSE(defaults.isUnsaved("kept"));
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.isUnsaved("big"));
    EXPECT_FALSE(defaults.isUnsaved("batched"));
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().objectForKey("big").text().size(), 64u * 1024);
    EXPECT_EQ(UserDefaults::standard().objectForKey("batched"), Value("in a batch"));
}

// A store that cannot be written at start (a read-only home, a disk with no
// room for its shared memory; a log whose shared memory is gone in a folder
// that takes no new file) is read, the session written last among it, also
// when a kill left it in the log; its writes fail, stay in memory, and the
// run notes it once, with the reason, to tell the candidate. Once the file
// takes writes again, the next write takes what waited to it.
TEST_F(UserDefaultsTest, AStoreThatCannotBeWrittenAtStartIsReadToItsLastCommit) {
    const auto preferences = fnd::sandbox::preferences();
    int round = 0;
    for (const auto& c : qd::test::kUnwritableStoreCases) {
        SCOPED_TRACE(c.name);
        fnd::readonlystores::forget();
        const auto written = preferences / ("written-" + std::to_string(round) + ".defaults");
        const auto file = preferences / ("store-" + std::to_string(round++) + ".defaults");
        {
            UserDefaults earlier(written);
            earlier.setObject("first", "UserLoginTokenKey");
            ASSERT_TRUE(earlier.synchronize());
            earlier.setObject("last", "UserLoginTokenKey");
            ASSERT_TRUE(earlier.synchronize());
            if (c.leftByAKill) qd::test::copyAsAKillLeavesIt(written, file, c.withSharedMemory);
        }
        if (!c.leftByAKill) std::filesystem::copy_file(written, file);
        Value token;
        bool synchronized = true;
        std::optional<UserDefaults> store;
        {
            qd::test::CannotBeWritten fault(c.why, preferences);
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            store.emplace(file);
            token = store->objectForKey("UserLoginTokenKey");
            store->setObject("new", "UserLoginTokenKey");
            synchronized = store->synchronize();
            EXPECT_EQ(store->lastWriteRefusal(), c.why);
        }
        EXPECT_EQ(token, Value("last"));
        EXPECT_FALSE(synchronized);
        EXPECT_TRUE(store->isUnsaved("UserLoginTokenKey"));
        const auto noted = fnd::readonlystores::takeUntold();
        ASSERT_EQ(noted.size(), 1u);
        EXPECT_EQ(noted[0].file, file);
        EXPECT_EQ(noted[0].why, c.why);
        EXPECT_EQ(UserDefaults(file).objectForKey("UserLoginTokenKey"), Value("last")) << "the file is as it was";
        EXPECT_TRUE(qd::test::keptAside(file).empty());

        // Room made, rights given back: the next write takes it to the file.
        store->setObject("newer", "UserLoginTokenKey");
        EXPECT_TRUE(store->synchronize());
        EXPECT_FALSE(store->isUnsaved("UserLoginTokenKey"));
        EXPECT_EQ(store->lastWriteRefusal(), std::nullopt);
        EXPECT_EQ(UserDefaults(file).objectForKey("UserLoginTokenKey"), Value("newer"));
    }
}

// Changes the file refused wait for it on the held stores' clock: once it
// takes writes (room made, rights given back), they reach it within the
// clock's second with nothing else written, and the store says so and
// leaves the clock. While it refuses, each second changes nothing; a
// store that writes as it should is never on the clock.
TEST_F(UserDefaultsTest, ChangesTheFileRefusedAreWrittenByTheClockOnceItTakesThem) {
    auto& loop = fnd::RunLoop::main();
    const auto preferences = fnd::sandbox::preferences();
    std::vector<std::string> told;
    auto listener = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(
        listener, fnd::heldstores::kStoreWrittenBackNotification,
        [&told](const fnd::Notification& note) { told.push_back(note.userInfo.stringValue()); });
    int round = 0;
    for (const auto& c : qd::test::kUnwritableStoreCases) {
        SCOPED_TRACE(c.name);
        told.clear();
        const auto written = preferences / ("written-" + std::to_string(round) + ".defaults");
        const auto file = preferences / ("store-" + std::to_string(round++) + ".defaults");
        {
            UserDefaults earlier(written);
            earlier.setObject("last", "UserLoginTokenKey");
            ASSERT_TRUE(earlier.synchronize());
            EXPECT_EQ(fnd::heldstores::count(), 0u) << "a healthy store is never on the clock";
            if (c.leftByAKill) qd::test::copyAsAKillLeavesIt(written, file, c.withSharedMemory);
        }
        if (!c.leftByAKill) std::filesystem::copy_file(written, file);
        std::optional<UserDefaults> store;
        {
            qd::test::CannotBeWritten fault(c.why, preferences);
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            store.emplace(file);
            store->setObject("new", "UserLoginTokenKey");
            EXPECT_FALSE(store->synchronize());
            loop.advance(2 * fnd::heldstores::kRetrySeconds);
            EXPECT_TRUE(store->isUnsaved("UserLoginTokenKey")) << "refused still";
            EXPECT_EQ(fnd::heldstores::count(), 1u);
        }
        EXPECT_EQ(onDisk(file, "UserLoginTokenKey"), Value("last"));
        loop.advance(fnd::heldstores::kRetrySeconds);
        EXPECT_FALSE(store->isUnsaved("UserLoginTokenKey"));
        EXPECT_EQ(store->lastWriteRefusal(), std::nullopt);
        EXPECT_EQ(onDisk(file, "UserLoginTokenKey"), Value("new")) << "written by the clock";
        EXPECT_EQ(fnd::heldstores::count(), 0u);
        EXPECT_EQ(loop.timerCount(), 0u) << "nothing held, no clock";
        EXPECT_EQ(told, std::vector<std::string>{file.string()});
    }
}

// The clock never writes half an event: while a batch is open it leaves
// the changes that wait to the batch's end, which writes them with its own.
TEST_F(UserDefaultsTest, TheClockLeavesAnOpenBatchWhole) {
    auto& defaults = UserDefaults::standard();
    const auto file = defaults.file();
    {
        qd::test::FileSizeCap full(0);
        defaults.setObject("refused", "waiting");
        EXPECT_FALSE(defaults.synchronize());
    }
    {
        UserDefaults::Batch session(defaults);
        defaults.setObject("token", "UserLoginTokenKey");
        fnd::RunLoop::main().advance(fnd::heldstores::kRetrySeconds);
        EXPECT_TRUE(onDisk(file, "waiting").isNil());
        EXPECT_TRUE(onDisk(file, "UserLoginTokenKey").isNil());
        defaults.setObject("42", "UserID");
    }
    EXPECT_EQ(onDisk(file, "waiting"), Value("refused"));
    EXPECT_EQ(onDisk(file, "UserLoginTokenKey"), Value("token"));
    EXPECT_EQ(onDisk(file, "UserID"), Value("42"));
    EXPECT_EQ(fnd::heldstores::count(), 0u);
    UserDefaults::resetStandard();
}

// A file out of reach for the moment (another connection holds it) is no
// damaged file: that run starts empty, and what the file holds stays.
TEST_F(UserDefaultsTest, AFileOutOfReachForNowKeepsWhatItHolds) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("session", "UserLoginTokenKey");
    ASSERT_TRUE(defaults.synchronize());
    auto file = defaults.file();
    UserDefaults::resetStandard();
    {
        db::Database holder(file);
        ASSERT_TRUE(holder.open());
        ASSERT_TRUE(holder.executeUpdate("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(holder.executeUpdate("BEGIN EXCLUSIVE"));
        UserDefaults blocked(file);
        EXPECT_TRUE(blocked.objectForKey("UserLoginTokenKey").isNil());
        EXPECT_TRUE(holder.executeUpdate("COMMIT"));
    }
    EXPECT_EQ(UserDefaults(file).objectForKey("UserLoginTokenKey"), Value("session"));
}

TEST_F(UserDefaultsTest, TheFileIsPrivateToTheUser) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("secret-ish", "UserLoginTokenKey");
    ASSERT_TRUE(defaults.synchronize());
    auto permissions = std::filesystem::status(defaults.file()).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace

namespace {

TEST_F(UserDefaultsTest, ABatchReachesTheFileWholeAtItsEnd) {
    auto& defaults = UserDefaults::standard();
    auto file = defaults.file();
    {
        UserDefaults::Batch session(defaults);
        defaults.setObject("token", "UserLoginTokenKey");
        ASSERT_TRUE(defaults.synchronize());
        {
            UserDefaults::Batch inner(defaults);
            defaults.setObject("42", "UserID");
        }
        // Neither the inner batch's end nor synchronize wrote a part of the event.
        EXPECT_TRUE(onDisk(file, "UserLoginTokenKey").isNil());
        EXPECT_TRUE(onDisk(file, "UserID").isNil());
        defaults.setObject("{}", "UserLoginUserInfoKey");
    }
    EXPECT_EQ(onDisk(file, "UserLoginTokenKey").text(), "token");
    EXPECT_EQ(onDisk(file, "UserID").text(), "42");
    EXPECT_EQ(onDisk(file, "UserLoginUserInfoKey").text(), "{}");
}

TEST_F(UserDefaultsTest, TemporaryFilesOfWritesCutShortAreRemovedOnStart) {
    auto file = UserDefaults::standard().file();
    UserDefaults::standard().setObject("kept", "k");
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    UserDefaults::resetStandard();
    auto orphan = file;
    orphan += ".tmp123456";
    auto stranger = file.parent_path() / "other.defaults.tmp99";
    auto lookalike = file;
    lookalike += ".tmp12x";
    for (const auto& path : {orphan, stranger, lookalike}) ASSERT_TRUE(fnd::writeFileAtomically(path, "half"));

    EXPECT_EQ(UserDefaults::standard().stringForKey("k"), "kept");
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(stranger));
    EXPECT_TRUE(std::filesystem::exists(lookalike));
}

}  // namespace

namespace {

// Earlier versions kept every value in one archive file: it is read once and
// replaced by the database, and nothing of it is lost.
TEST_F(UserDefaultsTest, TheArchiveFileOfEarlierVersionsIsReadOnceAndReplaced) {
    auto file = UserDefaults::standard().file();
    UserDefaults::resetStandard();
    fnd::Dictionary old{{"UserID", "42"}, {"kaoshiPlist", Value(fnd::Data{1, 2, 3})}};
    auto archive = fnd::archivedDataWithRootObject(Value(old));
    ASSERT_TRUE(archive);
    ASSERT_TRUE(fnd::writeFileAtomically(file, {reinterpret_cast<const char*>(archive->data()), archive->size()}));

    EXPECT_EQ(UserDefaults::standard().stringForKey("UserID"), "42");
    UserDefaults::resetStandard();
    EXPECT_TRUE(fnd::DefaultsDatabase::isDatabaseFile(file));
    EXPECT_EQ(UserDefaults::standard().dataForKey("kaoshiPlist"), (fnd::Data{1, 2, 3}));
    auto leftover = file;
    leftover += ".archive";
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// Removing is a write of its own key too.
TEST_F(UserDefaultsTest, RemovedKeysStayRemovedAfterARestart) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("a", "one");
    defaults.setObject("b", "two");
    ASSERT_TRUE(defaults.synchronize());
    defaults.removeObjectForKey("one");
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults::resetStandard();
    EXPECT_TRUE(UserDefaults::standard().objectForKey("one").isNil());
    EXPECT_EQ(UserDefaults::standard().stringForKey("two"), "b");
}

}  // namespace
