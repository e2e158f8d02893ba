// A candidate whose mock store, Documents/QXDS.db, was broken by a disk fault
// (40 KB of random bytes) starts the application: the broken file is kept
// aside under a dated name, the start says in passing that earlier unsent
// progress could not be read, and the sitting's picks from then on are kept
// as ever. Two picks, the leave notice says they are saved, a kill -9, and
// the next run's hand-in holds both.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>
#include <string>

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
    // A single choice on the page of the question shown; the hall goes on to the next.
    static std::string pickSteps(int question, int option) {
        return "drag 160,420 160,160 0.3\ntap #examOption." + std::to_string(option) + "\nexpect #examStem." +
               std::to_string(question + 1) + " 10\n";
    }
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
                                pickSteps(0, 1) + pickSteps(1, 2) +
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
    const std::string handIn = entrySteps() +
                               "tap #QXShortCutButton.交卷\nexpect \"确定\" 10\ntap \"确定\"\nexpect-idle 30\n" +
                               app.snapshotStep("broken-store-handed-in") + "quit\n";
    ASSERT_EQ(app.runScript(handIn, 300), 0) << app.logText();
    EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), kFullMock),
              (std::map<long long, std::string>{{0, "1"}, {1, "2"}}));
    EXPECT_EQ(qd::test::keptAside(documents / "QXDS.db").size(), 1u);
}

}  // namespace
