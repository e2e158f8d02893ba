// A full disk, through the executable.
//
// A timed test on a disk that fills up while it runs: the settings store is
// open (the candidate logged in, the test entered) when the disk takes no
// more. The clock's next save says so in passing ("答案未能保存，请检查存储空间"),
// and a line under the navigation bar keeps saying it after the status has
// gone; two picks then, written nowhere but kept in memory, with the line
// still there, and the hand-in holds both. The exam hall: its store fills
// once the candidate sits in the hall; the line comes with the clock's next
// tick and stays through the picks after it. A setting changed on a disk
// that filled up meanwhile (the favourites folder switch) brings the
// data-folder alert, once.
//
// A start on a full disk after a kill, the stores' logs and shared memory
// left beside them (so the stores open as on a healthy disk), says at once
// that the storage is full; a start with room again says nothing.
//
// The disk is a small tmpfs mounted as the application's home (or its
// Library/Preferences, or Documents) and filled from here. Where none can be
// mounted (no right to mount), the run's file-size limit is lowered: for the
// timed test and the setting (prlimit) to the length of the store's
// write-ahead log, where its next write begins, so that it fails as on a
// full disk; for the hall to nothing; for a start, below what the start's
// check of the data folders writes. The line's snapshot is left in the run's snapshot folder
// (QD_RENDER_SNAPSHOTS) on a tmpfs only: under the lowered limit the picture
// could not be written either.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::FillableDisk;
using qd::test::lineOf;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kToldStep = "expect \"答案未能保存，请检查存储空间\" 30";
constexpr const char* kNoRoomMessage =
    "存储空间已满，之前的做题进度和登录信息仍然保留。请清理存储空间：新的做题记录、笔记和设置在应用打开期间都会保留，"
    "有空间后自动保存，在此之前请不要关闭应用。";
constexpr const char* kHomeFeed = "expect \"2027国考备考全攻略\" 40\n";
// Above what the stores' shared memory takes (32 KB, left by the kill),
// below what the start's check writes.
constexpr rlim_t kBelowTheCheck = 48 * 1024;

class FullDiskRunTest : public qd::test::PlatformTest {};

// The snapshot step of the line where the filled disk leaves room for it.
std::string lineShot(const AppRun& app, const FillableDisk& disk, const std::string& name) {
    return disk.isTmpfs() ? app.snapshotStep(name) : std::string();
}

TEST_F(FullDiskRunTest, ATimedTestOnAFullDiskSaysSoAndHandsInThePicksKeptInMemory) {
    SampleServer server;
    AppRun app(home(), server);
    FillableDisk disk(app.defaultsFile().parent_path());
    const std::string steps =
        scriptFile("common/log-in") + scriptFile("timed/open-leaf-test", {{"shots", app.snapshotFolder().string()}}) +
        scriptFile("timed/picks-on-a-full-disk", {{"lineShot", lineShot(app, disk, "timed-unsaved-line")}});
    const int toldLine = lineOf(steps, kToldStep);
    ASSERT_GT(toldLine, 0);
    ASSERT_GT(app.start(steps), 0);
    // The test is entered, its start stored, once the step that waits for the word has begun.
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", toldLine), 240)) << app.logText();
    const std::string filled = disk.fill(app.pid(), app.defaultsFile().string() + "-wal");
    ASSERT_EQ(filled, "") << (disk.isTmpfs() ? "filling the tmpfs" : "lowering the run's file-size limit");
    EXPECT_EQ(app.waitForExit(240), 0) << (disk.isTmpfs() ? "tmpfs" : "file-size limit") << "\n" << app.logText();
    // Under the file-size limit the log itself stops where the limit is.
    if (disk.isTmpfs()) {
        EXPECT_NE(app.logText().find("COMMIT failed: database or disk is full"), std::string::npos) << app.logText();
    }

    const fnd::Value handIns = server.requests("do/testing");
    ASSERT_EQ(handIns.count(), 1u);
    const fnd::Value details = handIns.at(0)["data"]["doQuestionDetails"];
    ASSERT_EQ(details.count(), 2u) << fnd::json::write(details).value_or("");
    for (const auto& entry : details.array())
        EXPECT_EQ(entry["userChoice"].stringValue(), "1") << fnd::json::write(entry).value_or("");
}

// The exam hall's store (Documents/QXDS.db) on a disk that fills up once
// the candidate sits in the hall: its clock's next tick cannot keep the
// time left and the line says so, the picks after it are said at once and
// the line stays while they go on; leaving says the progress could not be
// saved.
TEST_F(FullDiskRunTest, TheExamHallOnAFullDiskKeepsSayingSoWhileThePicksGoOn) {
    SampleServer server;
    AppRun app(home(), server);
    FillableDisk disk(app.appHome() / "Documents");
    const std::string sitting =
        scriptFile("mocks/picks-on-a-full-disk", {{"lineShot", lineShot(app, disk, "hall-unsaved-line")}});
    const std::string steps = scriptFile("common/log-in") + qd::test::mockHallEntrySteps() + sitting;
    const int firstLine = lineOf(steps, "expect #unsavedProgressLine 30");
    ASSERT_GT(firstLine, 0);
    ASSERT_GT(app.start(steps), 0);
    // In the hall, its paper and first second stored, once the step that waits for the line has begun.
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", firstLine), 240)) << app.logText();
    // Without the tmpfs, no byte more: the store, held in memory, writes all it
    // holds back over its log begun again from the start, which a limit at
    // the log's length lets through.
    const std::string filled = disk.isTmpfs() ? disk.fill() : FillableDisk::limitFileSizeOf(app.pid(), 0);
    ASSERT_EQ(filled, "") << (disk.isTmpfs() ? "filling the tmpfs" : "lowering the run's file-size limit");
    EXPECT_EQ(app.waitForExit(240), 0) << (disk.isTmpfs() ? "tmpfs" : "file-size limit") << "\n" << app.logText();
}

TEST_F(FullDiskRunTest, AStartOnAFullDiskAfterAKillSaysSoAndAStartWithRoomSaysNothing) {
    SampleServer server;
    AppRun app(home(), server);
    FillableDisk disk(app.appHome(), "64m");
    const std::string loggedIn = scriptFile("common/log-in") + kHomeFeed + "stay\n";
    ASSERT_GT(app.start(loggedIn), 0);
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", lineOf(loggedIn, "stay")), 240)) << app.logText();
    ASSERT_EQ(::kill(app.pid(), SIGKILL), 0);
    ASSERT_EQ(app.waitForExit(60), -1);
    for (const char* left : {"-wal", "-shm"})
        ASSERT_TRUE(std::filesystem::exists(app.defaultsFile().string() + left)) << left;
    // The guide counts as seen already. This process opens the store no
    // more: its closing would fold the log away, as a clean quit does.
    app.startAsFirstRun(true);
    if (disk.isTmpfs()) ASSERT_EQ(disk.fill(), "");
    else app.limitFileSize(kBelowTheCheck);

    std::string steps = "expect \"系统提示\" 30\nexpect \"" + std::string(kNoRoomMessage) + "\" 5\n";
    steps += "tap \"确定\"\nexpect-not \"系统提示\" 5\n" + std::string(kHomeFeed) + "expect-not #loginButton 2\nquit\n";
    EXPECT_EQ(app.runScript(steps, 240), 0) << (disk.isTmpfs() ? "tmpfs" : "file-size limit") << "\n" << app.logText();
    // Said by the start's check, before any write of the run was refused.
    EXPECT_NE(app.logText().find("the data folder has no room: " + (app.appHome() / "Documents").string()),
              std::string::npos)
        << app.logText();

    // Room again: the start says nothing, the candidate still logged in.
    if (disk.isTmpfs()) disk.empty();
    else app.limitFileSize(RLIM_INFINITY);
    EXPECT_EQ(
        app.runScript(std::string(kHomeFeed) + "expect-not \"系统提示\" 0\nexpect-not #loginButton 0\nquit\n", 240), 0)
        << app.logText();
}

TEST_F(FullDiskRunTest, ASettingChangedOnADiskFilledMeanwhileBringsTheAlertOnce) {
    SampleServer server;
    AppRun app(home(), server);
    FillableDisk disk(app.appHome(), "64m");
    const auto filled = home() / "disk-filled";
    const std::string steps =
        scriptFile("common/log-in") +
        scriptFile("settings/choose-folder-on-a-full-disk", {{"filled", filled.string()}, {"message", kNoRoomMessage}});
    const int waitLine = lineOf(steps, "expect-file \"" + filled.string() + "\" 240");
    ASSERT_GT(waitLine, 0);
    ASSERT_GT(app.start(steps), 0);
    // The settings are on screen, their store open, once the step that waits for the disk has begun.
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", waitLine), 240)) << app.logText();
    ASSERT_EQ(disk.fill(app.pid(), app.defaultsFile().string() + "-wal"), "");
    std::ofstream(filled) << "full\n";
    EXPECT_EQ(app.waitForExit(240), 0) << (disk.isTmpfs() ? "tmpfs" : "file-size limit") << "\n" << app.logText();
}

}  // namespace
