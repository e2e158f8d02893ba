#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>

#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"
#include "tests/support/FileModesHold.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

int gLogLineCount = 0;
void countLog(std::string_view) { ++gLogLineCount; }

mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

bool anyFileUnderHomeHolds(const std::filesystem::path& home, std::string_view text,
                           const std::filesystem::path& except) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file() || entry.path() == except) continue;
        auto content = fnd::readFile(entry.path());
        if (content && content->find(text) != std::string::npos) return true;
    }
    return false;
}

class CredentialStoreTest : public qd::test::PlatformTest {};

TEST_F(CredentialStoreTest, KeepsSecretsInAnOwnerOnlyFile) {
    fnd::setLogSink(countLog);
    auto& store = sec::CredentialStore::shared();
    const auto path = sec::CredentialStore::path();
    // A file left readable by others is replaced by an owner-only one.
    ASSERT_TRUE(fnd::writeFileAtomically(path, "{}"));
    ::chmod(path.c_str(), 0644);

    ASSERT_TRUE(store.set("PassWord", "s3cret-密码"));
    ASSERT_TRUE(store.set("name", "13800000000"));
    EXPECT_EQ(permissionsOf(path), 0600);
    EXPECT_EQ(store.get("PassWord"), "s3cret-密码");
    EXPECT_EQ(store.get("missing"), std::nullopt);

    // Nothing else under the home (user defaults included) holds it, and nothing was logged.
    fnd::UserDefaults::standard().synchronize();
    EXPECT_FALSE(anyFileUnderHomeHolds(home(), "s3cret", path));
    EXPECT_EQ(gLogLineCount, 0);
    fnd::setLogSink(nullptr);
}

TEST_F(CredentialStoreTest, SurvivesAReloadAndForgetsOnRemoval) {
    auto& store = sec::CredentialStore::shared();
    ASSERT_TRUE(store.set("PassWord", "one"));
    ASSERT_TRUE(store.set("PassWord", "two"));
    ASSERT_TRUE(store.set("other", "x"));
    // What is on disk is what a new process reads.
    auto onDisk = fnd::readFile(sec::CredentialStore::path());
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_NE(onDisk->find("two"), std::string::npos);
    EXPECT_EQ(onDisk->find("one"), std::string::npos);
    EXPECT_EQ(store.get("PassWord"), "two");

    EXPECT_TRUE(store.remove("PassWord"));
    EXPECT_TRUE(store.remove("PassWord"));
    EXPECT_EQ(store.get("PassWord"), std::nullopt);
    EXPECT_EQ(store.get("other"), "x");

    EXPECT_TRUE(store.removeAll());
    EXPECT_FALSE(std::filesystem::exists(sec::CredentialStore::path()));
    EXPECT_EQ(store.get("other"), std::nullopt);
    EXPECT_TRUE(store.removeAll());
}

TEST_F(CredentialStoreTest, AnInstallationKeyIsRandomMadeOnceAndKeptPerHome) {
    auto& store = sec::CredentialStore::shared();
    EXPECT_STREQ(store.backendName(), "file");
    auto key = store.installationKey("cacheTokenKey");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 64u);
    EXPECT_EQ(store.installationKey("cacheTokenKey"), key);
    EXPECT_EQ(store.get("cacheTokenKey"), key) << "kept in the store, for the next start";

    auto first = home();
    auto other = first / "other-installation";
    fnd::sandbox::setHome(other);
    auto otherKey = store.installationKey("cacheTokenKey");
    ASSERT_TRUE(otherKey);
    EXPECT_NE(otherKey, key);
    fnd::sandbox::setHome(first);
    EXPECT_EQ(store.installationKey("cacheTokenKey"), key);
}

TEST_F(CredentialStoreTest, TemporaryFilesOfWritesCutShortAreRemoved) {
    auto orphan = sec::CredentialStore::path();
    orphan += ".tmp4242";
    ASSERT_TRUE(fnd::writeFileAtomically(orphan, R"({"PassWord":"half-written"})", true));
    ASSERT_TRUE(sec::CredentialStore::shared().set("PassWord", "p"));
    EXPECT_FALSE(std::filesystem::exists(orphan));
}

// At start, before any write: the copies of writes a kill cut short go,
// the file itself and other files beside it stay.
TEST_F(CredentialStoreTest, LeftoversOfWritesCutShortGoAtStart) {
    ASSERT_TRUE(sec::CredentialStore::shared().set("PassWord", "p"));
    auto file = sec::CredentialStore::path();
    std::vector<std::filesystem::path> orphans;
    for (const char* mark : {".tmp4242", ".tmp1"}) {
        auto orphan = file;
        orphan += mark;
        ASSERT_TRUE(fnd::writeFileAtomically(orphan, R"({"PassWord":"half-written"})", true));
        orphans.push_back(orphan);
    }
    auto other = file;
    other += ".tmpnotes";
    ASSERT_TRUE(fnd::writeFileAtomically(other, "kept", true));

    EXPECT_EQ(sec::CredentialStore::removeLeftovers(), 2);
    for (const auto& orphan : orphans) EXPECT_FALSE(std::filesystem::exists(orphan)) << orphan;
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(sec::CredentialStore::shared().get("PassWord"), "p");
}

// A write the file refuses (no room, no right to write) keeps the secrets
// in memory: they are read from there, the file keeps what it held, and no
// copy of the new ones lies beside it; an installation key made meanwhile
// is among them. Once the file takes writes, the held stores' clock writes
// them all, with nothing else written, and the store leaves the clock.
TEST_F(CredentialStoreTest, SecretsTheFileRefusesAreKeptInMemoryAndWrittenOnceItTakesThem) {
    auto& store = sec::CredentialStore::shared();
    auto& loop = fnd::RunLoop::main();
    const auto file = sec::CredentialStore::path();
    const std::string name(1024, 'n');
    int round = 0;
    for (const auto why : {fnd::WriteRefusal::NoRoom, fnd::WriteRefusal::NotWritable}) {
        SCOPED_TRACE(fnd::describe(why));
        const std::string keyName = "cacheTokenKey" + std::to_string(round++);
        ASSERT_TRUE(store.set("PassWord", "p"));
        const std::string before = qd::test::bytesOf(file);
        bool stored = false;
        std::optional<std::string> key;
        {
            qd::test::CannotBeWritten fault(why, file.parent_path());
            if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
            stored = store.set("name", name);
            key = store.installationKey(keyName);
            loop.advance(2 * fnd::heldstores::kRetrySeconds);
            EXPECT_EQ(fnd::heldstores::count(), 1u) << "refused still";
        }
        EXPECT_TRUE(stored) << "kept in memory";
        ASSERT_TRUE(key);
        EXPECT_EQ(store.get("name"), name);
        EXPECT_EQ(store.get("PassWord"), "p");
        EXPECT_EQ(qd::test::bytesOf(file), before) << "the file keeps what it held";
        std::vector<std::filesystem::path> beside;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with(file.filename().string() + "."))
                beside.push_back(entry.path());
        EXPECT_EQ(beside, std::vector<std::filesystem::path>{});

        loop.advance(fnd::heldstores::kRetrySeconds);
        const fnd::Value written = fnd::json::parse(qd::test::bytesOf(file));
        EXPECT_EQ(written["name"], fnd::Value(name)) << "written by the clock";
        EXPECT_EQ(written[keyName], fnd::Value(*key));
        EXPECT_EQ(written["PassWord"], fnd::Value("p"));
        EXPECT_EQ(fnd::heldstores::count(), 0u);
        EXPECT_EQ(loop.timerCount(), 0u);
        ASSERT_TRUE(store.remove("name"));
    }
}

// A file damaged on the disk (it is only ever replaced whole) is kept aside
// under a dated name, as the other stores are, and told; the secrets start
// afresh, and a new installation key and password are kept from then on.
TEST_F(CredentialStoreTest, ADamagedFileIsKeptAsideAndTold) {
    auto& store = sec::CredentialStore::shared();
    const auto file = sec::CredentialStore::path();
    // The manual clock's start, 2023-11-15 06:13:20 in Shanghai.
    const std::string dated = "credentials.json.broken-20231115-061320";
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"random bytes", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file, qd::test::randomBytes(600), true)); }},
        {"cut short",
         [&] {
             ASSERT_TRUE(store.set("PassWord", "s3cret"));
             ASSERT_TRUE(store.set("cacheTokenKey", std::string(64, 'a')));
             qd::test::cutShort(file, std::filesystem::file_size(file) / 2);
         }},
        {"emptied", [&] { ASSERT_TRUE(fnd::writeFileAtomically(file, "", true)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            std::filesystem::remove_all(entry.path());
        fnd::brokenstores::forget();
        c.breakIt();
        const std::string broken = qd::test::bytesOf(file);

        EXPECT_EQ(store.get("PassWord"), std::nullopt);
        EXPECT_EQ(qd::test::keptAside(file), std::vector<std::string>{dated});
        EXPECT_EQ(qd::test::bytesOf(file.parent_path() / dated), broken) << "kept as it was";
        EXPECT_EQ(fnd::brokenstores::takeUntold(), std::vector<std::filesystem::path>{file});
        const std::string keyName = std::string("key of ") + c.name;
        auto key = store.installationKey(keyName);
        ASSERT_TRUE(key);
        EXPECT_TRUE(store.set("PassWord", "p"));
        EXPECT_EQ(store.get("PassWord"), "p");
        EXPECT_EQ(store.get(keyName), key) << "kept in the new file";
        EXPECT_EQ(qd::test::keptAside(file).size(), 1u);
    }
}

// A file that cannot be read for now (its modes) is no damage: it is left as
// it is, a write fails as a write, and an installation key serves the run
// from memory.
TEST_F(CredentialStoreTest, AFileThatCannotBeReadNowIsLeftAsItIs) {
    auto& store = sec::CredentialStore::shared();
    const auto file = sec::CredentialStore::path();
    ASSERT_TRUE(store.set("PassWord", "s3cret"));
    const std::string kept = qd::test::bytesOf(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    {
        qd::test::FileModesHold modes;
        if (!modes.holds()) GTEST_SKIP() << "file modes cannot be made to hold here";
        EXPECT_EQ(store.get("PassWord"), std::nullopt);
        EXPECT_FALSE(store.set("PassWord", "other"));
        EXPECT_FALSE(store.remove("PassWord"));
        auto key = store.installationKey("otherKey");
        ASSERT_TRUE(key);
        EXPECT_EQ(store.installationKey("otherKey"), key);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(qd::test::bytesOf(file), kept);
    EXPECT_EQ(qd::test::keptAside(file), std::vector<std::string>{});
    EXPECT_TRUE(fnd::brokenstores::takeUntold().empty());
    EXPECT_EQ(store.get("PassWord"), "s3cret");
}

}  // namespace
