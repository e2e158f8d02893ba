// Stores that cannot be written, through the executable: what they hold is
// read whole and the sitting goes on in memory as on a healthy disk, and
// once the disk takes writes again everything held is written.
//
// A sitting killed, its stores' shared-memory files then gone (a backup
// restored without them) in a home made read-only: the candidate starts
// logged in, the timed test is offered back, the answer sheet shows the
// picks, and the hand-in carries them. A home that cannot be written at
// start (made read-only; a disk with no room, where this process may mount
// one): the picks of the sitting fill the answer sheet, a line says they are
// not saved, and once rights are given back or room made the line goes, and
// a kill then loses nothing.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/FileModesHold.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::FillableDisk;
using qd::test::hallPickSteps;
using qd::test::lineOf;
using qd::test::SampleServer;
using qd::test::scriptFile;
using qd::test::setWritable;

constexpr const char* kLine = "#unsavedProgressLine";
constexpr const char* kOpenTheSheet = "tap #QXShortCutButton.答题卡\nexpect #sheetTile.3 10\n";

class StoresHeldInMemoryRunTest : public qd::test::PlatformTest {};

// A sitting of two picks in the hall, left; a timed test begun with one
// pick; then a kill. The stores' logs hold the last commits, and their
// shared-memory files are removed before the home is made read-only.
TEST_F(StoresHeldInMemoryRunTest, AKilledSittingWithoutItsSharedMemoryIsReadWholeFromAHomeThatCannotBeWritten) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string openTheTest = scriptFile("timed/open-leaf-test", {{"shots", app.snapshotFolder().string()}});
    const std::string sitting = AppRun::logInSteps() + qd::test::mockHallEntrySteps() + hallPickSteps(0, 1) +
                                hallPickSteps(1, 2) +
                                "tap #examExit\nexpect \"您的做题进度已保存，记得回来做题哦！\" 10\ntap \"我知道了\"\n"
                                "expect-not #examExit 10\nkey escape\n" +
                                openTheTest + "tap #option2\nexpect #timedPage2 5\nstay\n";
    ASSERT_GT(app.start(sitting), 0);
    ASSERT_TRUE(app.logShows(": stay", 300)) << app.logText();
    kill(app.pid(), SIGKILL);
    app.waitForExit(30);

    const auto data = app.appHome();
    const std::vector<std::filesystem::path> stores{data / "Documents" / "QXDS.db", app.defaultsFile()};
    for (const auto& store : stores) {
        ASSERT_GT(std::filesystem::file_size(store.string() + "-wal"), 0u)
            << store << ": the last commits are in the log";
        ASSERT_TRUE(std::filesystem::remove(store.string() + "-shm")) << store;
    }
    if (!app.holdToFileModes()) GTEST_SKIP() << "file modes cannot hold a run back here (root without CAP_SETPCAP)";
    setWritable(data, false);

    // Logged in still, and the timed test is offered back.
    const std::string offer = "expect \"系统提示\" 30\n" + app.snapshotStep("read-only-home-killed") +
                              "tap \"确定\"\nexpect \"2027国考备考全攻略\" 40\nexpect-not #loginButton 2\n" +
                              openTheTest + "expect \"自动保存\" 10\nquit\n";
    const int offered = app.runScript(offer, 300);
    const std::string offerLog = app.logText();
    // The sheet shows both picks, and the hand-in carries them with a new one.
    const std::string handIn =
        "expect \"系统提示\" 30\ntap \"确定\"\n" + qd::test::mockHallEntrySteps() + "expect #examStem.1 10\n" +
        kOpenTheSheet + app.snapshotStep("read-only-home-killed-sheet") +
        "tap #sheetTile.3\nexpect #examStem.2 10\ndrag 160,420 160,160 0.3\ntap #examOption.2\n" +
        qd::test::kHallHandInSteps + "quit\n";
    const int handedIn = app.runScript(handIn, 300);
    setWritable(data, true);

    EXPECT_EQ(offered, 0) << offerLog;
    EXPECT_EQ(handedIn, 0) << app.logText();
    qd::test::expectTheFirstTwoTilesAnswered(app.snapshotFolder() / "read-only-home-killed-sheet.png");
    EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), qd::test::kFullMockId),
              (std::map<long long, std::string>{{0, "1"}, {1, "2"}, {2, "2"}}));
}

// Logged in and quit; the home then cannot be written when the application
// starts. The sitting's two picks fill the sheet and a line says they are
// not saved; rights given back (room made), the line goes; a kill then, and
// the next start's hand-in carries both picks.
TEST_F(StoresHeldInMemoryRunTest, ASittingHeldInMemoryIsWrittenOnceTheHomeTakesWritesAgain) {
    struct Case {
        const char* name;
        bool fullDisk;
    } cases[] = {
        {"a home made read-only", false},
        {"a disk with no room", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleServer server;
        AppRun app(home() / (c.fullDisk ? "full" : "read-only"), server);
        const auto data = app.appHome();
        std::optional<FillableDisk> disk;
        if (c.fullDisk) {
            disk.emplace(data, "16m");
            if (!disk->isTmpfs()) {
                std::cerr << "no tmpfs can be mounted here: the full disk is left out\n";
                continue;
            }
        } else if (!app.holdToFileModes()) {
            std::cerr << "file modes cannot hold a run back here: the read-only home is left out\n";
            continue;
        }
        ASSERT_EQ(app.runScript(AppRun::logInSteps() + "expect \"2027国考备考全攻略\" 40\nquit\n", 300), 0)
            << app.logText();
        if (c.fullDisk) ASSERT_EQ(disk->fill(), "");
        else setWritable(data, false);
        const std::function<void()> giveBack = [&] { c.fullDisk ? disk->empty() : setWritable(data, true); };

        const std::string sheet = std::string("held-sheet-") + (c.fullDisk ? "full" : "read-only");
        const std::string waitForTheLineToGo = std::string("expect-not ") + kLine + " 120";
        const std::string steps = "expect \"系统提示\" 30\ntap \"确定\"\n" + qd::test::mockHallEntrySteps() +
                                  hallPickSteps(0, 1) + hallPickSteps(1, 2) + "expect " + kLine + " 10\n" +
                                  app.snapshotStep(sheet + "-line") + kOpenTheSheet + app.snapshotStep(sheet) +
                                  "tap #sheetTile.3\nexpect #examStem.2 10\n" + waitForTheLineToGo + "\nstay\n";
        const int waitLine = lineOf(steps, waitForTheLineToGo);
        ASSERT_GT(waitLine, 0);
        ASSERT_GT(app.start(steps), 0);
        const bool reached = app.logShows(fnd::format("script line %d:", waitLine), 300);
        giveBack();
        ASSERT_TRUE(reached) << app.logText();
        ASSERT_TRUE(app.logShows(": stay", 180)) << app.logText();
        const std::string heldLog = app.logText();
        kill(app.pid(), SIGKILL);
        app.waitForExit(30);
        EXPECT_NE(heldLog.find("database: QXDS.db takes writes again"), std::string::npos) << heldLog;
        qd::test::expectTheFirstTwoTilesAnswered(app.snapshotFolder() / (sheet + ".png"));

        const std::string handIn = qd::test::mockHallEntrySteps() + "expect #examStem.1 10\n" + "expect-not " + kLine +
                                   " 2\n" + qd::test::kHallHandInSteps + "quit\n";
        ASSERT_EQ(app.runScript(handIn, 300), 0) << app.logText();
        EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), qd::test::kFullMockId),
                  (std::map<long long, std::string>{{0, "1"}, {1, "2"}}));
    }
}

}  // namespace
