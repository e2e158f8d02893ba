// A candidate whose mock store, Documents/QXDS.db, was broken by a disk fault
// (40 KB of random bytes) starts the application: the broken file is kept
// aside under a dated name, the start says in passing that earlier unsent
// progress could not be read, and the sitting's picks from then on are kept
// as ever. Two picks, the leave notice says they are saved, a kill -9, and
// the next run's hand-in holds both. A word a kill cut off (both stores and
// the secrets' file broken, the start killed before its status had been up
// its time) is said by the next start, and by no later one.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

constexpr long long kFullMock = qd::test::kFullMockId;
constexpr const char* kUnreadable = "本地做题记录无法读取";
constexpr const char* kProgressLost = "之前未交卷的做题进度已丢失";

class BrokenStoreRunTest : public qd::test::PlatformTest {
protected:
    // From home (logged in) into the hall of the full mock, its first page at rest.
    static std::string entrySteps() { return qd::test::mockHallEntrySteps(); }
};

TEST_F(BrokenStoreRunTest, ABrokenMockStoreIsKeptAsideAndThePicksAfterReachTheHandIn) {
    SampleServer server;
    AppRun app(home(), server);
    const auto documents = app.appHome() / "Documents";
    std::filesystem::create_directories(documents);
    const std::string broken = qd::test::randomBytes(40 * 1024);
    ASSERT_TRUE(fnd::writeFileAtomically(documents / "QXDS.db", broken));

    // The first start: the word in passing, two picks, the leave notice, then a kill.
    const std::string sitting = "expect \"" + std::string(kUnreadable) + "\" 20\nexpect \"" + kProgressLost + "\" 5\n" +
                                app.snapshotStep("broken-store-told") + AppRun::logInSteps() + entrySteps() +
                                qd::test::hallPickSteps(0, 1) + qd::test::hallPickSteps(1, 2) +
                                "tap #examExit\n"
                                "expect \"您的做题进度已保存，记得回来做题哦！\" 10\n" +
                                app.snapshotStep("broken-store-leave") + "stay\n";
    ASSERT_GT(app.start(sitting), 0);
    ASSERT_TRUE(app.logShows(": stay", 300)) << app.logText();
    kill(app.pid(), SIGKILL);
    app.waitForExit(30);

    const auto aside = qd::test::keptAside(documents / "QXDS.db");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].size(), std::string("QXDS.db.broken-20261215-200312").size()) << aside[0];
    EXPECT_EQ(qd::test::bytesOf(documents / aside[0]), broken) << "kept as it was";

    // The next start hands in: both picks are there, and nothing more is set aside.
    const std::string handIn =
        entrySteps() + qd::test::kHallHandInSteps + app.snapshotStep("broken-store-handed-in") + "quit\n";
    ASSERT_EQ(app.runScript(handIn, 300), 0) << app.logText();
    EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), kFullMock),
              (std::map<long long, std::string>{{0, "1"}, {1, "2"}}));
    EXPECT_EQ(qd::test::keptAside(documents / "QXDS.db").size(), 1u);
}

// The mock store, the settings and the secrets' file broken by a disk fault;
// the first start is killed as soon as it has set them aside, before its
// status has been up its time. The next start says it, the three in one
// status; a further start says nothing.
TEST_F(BrokenStoreRunTest, AWordAKillCutOffIsSaidByTheNextStartAndOnce) {
    SampleServer server;
    AppRun app(home(), server);
    const std::vector<std::filesystem::path> stores{
        app.appHome() / "Library" / "Preferences" / "com.quorexdurel.app.defaults",
        app.appHome() / "Documents" / "QXDS.db",
        app.appHome() / "Library" / "credentials.json",
    };
    for (const auto& store : stores) ASSERT_TRUE(fnd::writeFileAtomically(store, qd::test::randomBytes(4096)));

    // A first run's start, so that the test itself does not open the broken settings before it.
    app.startAsFirstRun(true);
    ASSERT_GT(app.start("stay\n"), 0);
    for (const auto& store : stores)
        ASSERT_TRUE(app.logShows("kept as " + store.filename().string() + ".broken-", 60)) << app.logText();
    kill(app.pid(), SIGKILL);
    app.waitForExit(30);

    app.startAsFirstRun(false);
    const std::string told =
        "expect \"本地数据无法读取\" 20\n"
        "expect \"已恢复默认设置，未完成的测试/模拟考试和未提交的练习答案已丢失\\n"
        "之前未交卷的做题进度已丢失\\n下次登录时请重新输入密码\" 5\n"
        "stay\n";
    ASSERT_GT(app.start(told), 0);
    for (const auto& store : stores) {
        ASSERT_TRUE(app.logShows("the candidate was told that " + store.filename().string() + " could not be read", 60))
            << app.logText();
    }
    kill(app.pid(), SIGKILL);
    app.waitForExit(30);
    for (const auto& store : stores) EXPECT_EQ(qd::test::keptAside(store).size(), 1u) << store;

    // What a start shows at once (the status comes with the window) is listed by `texts`.
    ASSERT_EQ(app.runScript("texts\nquit\n", 120), 0) << app.logText();
    EXPECT_NE(app.logText().find("visible texts:"), std::string::npos);
    EXPECT_EQ(app.logText().find("无法读取"), std::string::npos) << app.logText();
}

}  // namespace
