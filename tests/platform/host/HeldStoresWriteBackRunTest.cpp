// What the stores hold in memory while the disk refuses them reaches it once
// there is room, with nothing of the application writing, through the
// executable: the candidate does what the start alert asks (makes room,
// gives the folder its rights back) while the application waits in the
// background or under an alert, and the system may end it any moment after.
//
// Each case runs the application on a disk that takes no more (a small
// tmpfs as its home, filled; where none can be mounted, the home made
// read-only before the start), leaves it where nothing of it writes, gives
// the room back, waits for the log to say that what was held is in the
// file, and kills it.
// The next start finds everything: the exam hall's picks in the hand-in,
// whether the hall was in the background or under its leave notice; a
// login and a setting made on the full disk; a timed test's picks offered
// back. QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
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

constexpr const char* kStartAlert = "expect \"系统提示\" 30\ntap \"确定\"\nexpect-not \"系统提示\" 5\n";
constexpr const char* kHomeFeed = "expect \"2027国考备考全攻略\" 40\n";
constexpr const char* kLine = "expect #unsavedProgressLine 30\n";
// What the log says once a store has written what it held to its file.
constexpr const char* kHallWrittenBack = "database: QXDS.db takes writes again";
constexpr const char* kDefaultsWrittenBack = "takes the changes that waited for it";
constexpr const char* kSecretsWrittenBack = "credentials: credentials.json takes the secrets kept in memory";

// The application's home on a disk that refuses what the runs write: a
// small tmpfs filled, before a start or while a run goes; or, where no
// tmpfs can be mounted, the home made read-only before a start (the run
// held to file modes: a store open already would still be written); and
// its room or rights given back.
class RefusingHome {
public:
    explicit RefusingHome(AppRun& app) : home_(app.appHome()), disk_(home_, "16m") {
        if (!disk_.isTmpfs()) readOnly_ = app.holdToFileModes();
    }
    // Whether it can refuse at all here, and while a run goes.
    bool refuses() const { return disk_.isTmpfs() || readOnly_; }
    bool refusesWhileRunning() const { return disk_.isTmpfs(); }
    // Empty when done, else what went wrong.
    std::string refuse() const {
        if (disk_.isTmpfs()) return disk_.fill();
        qd::test::setWritable(home_, false);
        return {};
    }
    void giveBack() const {
        if (disk_.isTmpfs()) disk_.empty();
        else qd::test::setWritable(home_, true);
    }
    // What leaving the hall says of progress its store could not write.
    std::string hallLeaveMessage() const {
        return disk_.isTmpfs() ? std::string("做题进度未能保存，请检查存储空间！")
                               : "做题进度未能保存，数据目录无法写入：" + (home_ / "Documents").string();
    }

private:
    std::filesystem::path home_;
    FillableDisk disk_;
    bool readOnly_ = false;
};

// When the disk refuses the run: from its start, or (the run begun on a
// healthy disk) once the file is made, which the steps wait for.
struct Refusal {
    bool atStart = true;
    std::filesystem::path made;
    std::string hallLeaveMessage;
};

struct Case {
    const char* name;
    // Steps of a first run on a healthy disk, ending in quit.
    std::function<std::string(AppRun&)> healthyRun;
    // Steps of the run the disk refuses, from the start to a stay where nothing writes.
    std::function<std::string(AppRun&, const Refusal&)> heldRun;
    // Whether the disk refuses only while the run goes, where it can be made to.
    bool refusedWhileRunning;
    // What the log says once what was held is written.
    std::vector<const char*> writtenBack;
    // The next start, and what it must find.
    std::function<void(AppRun&, SampleServer&)> check;
};

std::string logInAndQuit(AppRun&) { return AppRun::logInSteps() + kHomeFeed + "quit\n"; }

// Two picks in the hall of the full mock, from the home screen.
std::string hallWithTwoPicks() { return qd::test::mockHallEntrySteps() + hallPickSteps(0, 1) + hallPickSteps(1, 2); }

// The hall entered again lands on the furthest question answered, and hands in.
void handInFromTheHall(AppRun& app, SampleServer& server, const std::map<long long, std::string>& expected) {
    const std::string furthest = "expect #examStem." + std::to_string(expected.rbegin()->first) + " 10\n";
    const std::string steps = qd::test::mockHallEntrySteps() + furthest + "expect-not #unsavedProgressLine 2\n" +
                              app.snapshotStep("held-written-back-hall") + qd::test::kHallHandInSteps + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();
    EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), qd::test::kFullMockId), expected);
}

const Case kCases[] = {
    {"TheHallInTheBackground",
     logInAndQuit,
     [](AppRun&, const Refusal&) { return kStartAlert + hallWithTwoPicks() + kLine + "background\nstay\n"; },
     false,
     {kHallWrittenBack},
     [](AppRun& app, SampleServer& server) {
         handInFromTheHall(app, server, {{0, "1"}, {1, "2"}});
     }},
    {"TheHallUnderItsLeaveNotice",
     logInAndQuit,
     [](AppRun&, const Refusal& refusal) {
         const std::string moreHeld = hallPickSteps(2, 1) + hallPickSteps(3, 2) + kLine + "tap #examExit\nexpect \"" +
                                      refusal.hallLeaveMessage + "\" 10\nstay\n";
         if (refusal.atStart) return kStartAlert + hallWithTwoPicks() + moreHeld;
         return hallWithTwoPicks() + "expect-file \"" + refusal.made.string() + "\" 240\n" + moreHeld;
     },
     true,
     {kHallWrittenBack},
     [](AppRun& app, SampleServer& server) {
         handInFromTheHall(app, server, {{0, "1"}, {1, "2"}, {2, "1"}, {3, "2"}});
     }},
    {"ALogInAndASettingOnTheRefusingDisk",
     [](AppRun&) { return std::string("expect #loginButton 30\nquit\n"); },
     [](AppRun&, const Refusal&) {
         return std::string(kStartAlert) + AppRun::logInSteps() + kHomeFeed +
                "tap \"个人中心\"\nexpect \"系统设置\" 10\ntap \"系统设置\"\nexpect #chooseFolderSwitch 10\n"
                "tap #chooseFolderSwitch\nexpect-not \"系统提示\" 2\nkey escape\nexpect-not #chooseFolderSwitch 5\n"
                "background\nstay\n";
     },
     false,
     {kDefaultsWrittenBack, kSecretsWrittenBack},
     [](AppRun& app, SampleServer&) {
         EXPECT_TRUE(app.storedDefault("ISEnableChooseCollectField").boolValue()) << "the setting is in the file";
         const fnd::Value secrets =
             fnd::json::parse(fnd::readFile(app.appHome() / "Library" / "credentials.json").value_or(""));
         EXPECT_TRUE(secrets.isDictionary() && secrets.count() > 0) << "the secrets are in their file";
         const std::string steps = std::string(kHomeFeed) + "expect-not #loginButton 2\nexpect-not \"系统提示\" 0\n" +
                                   "expect-idle 20\n" + app.snapshotStep("held-written-back-logged-in") + "quit\n";
         EXPECT_EQ(app.runScript(steps, 300), 0) << "still logged in\n" << app.logText();
     }},
    {"ATimedTestInTheBackground",
     logInAndQuit,
     [](AppRun& app, const Refusal&) {
         return kStartAlert + scriptFile("timed/open-leaf-test", {{"shots", app.snapshotFolder().string()}}) +
                "tap #option2\nexpect #timedPage2 5\ntap #option1\nexpect #timedPage3 5\n" + kLine +
                "background\nstay\n";
     },
     false,
     {kDefaultsWrittenBack},
     [](AppRun& app, SampleServer& server) {
         const std::string steps = scriptFile("timed/open-leaf-test", {{"shots", app.snapshotFolder().string()}}) +
                                   app.snapshotStep("held-written-back-offer") +
                                   scriptFile("timed/restore-and-hand-in");
         ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();
         const fnd::Value handIns = server.requests("do/testing");
         ASSERT_EQ(handIns.count(), 1u);
         std::vector<std::string> choices;
         for (const auto& entry : handIns.at(0)["data"]["doQuestionDetails"].array())
             if (!entry["userChoice"].stringValue().empty()) choices.push_back(entry["userChoice"].stringValue());
         EXPECT_EQ(choices, (std::vector<std::string>{"1", "0"})) << "both picks handed in";
     }},
};

// A case is named by its name where a failure prints it.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HeldStoresWriteBackRunTest : public qd::test::PlatformTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HeldStoresWriteBackRunTest, WhatIsHeldIsInTheFileOnceThereIsRoomWithNothingWriting) {
    const Case& c = GetParam();
    SampleServer server;
    AppRun app(home(), server);
    const RefusingHome disk(app);
    if (!disk.refuses()) GTEST_SKIP() << "neither a tmpfs nor file modes can hold a run back here";
    ASSERT_EQ(app.runScript(c.healthyRun(app), 300), 0) << app.logText();

    // A run that a disk filling under it should meet starts refused where no tmpfs can fill.
    const Refusal refusal{!(c.refusedWhileRunning && disk.refusesWhileRunning()), home() / "disk-refuses",
                          disk.hallLeaveMessage()};
    const std::string steps = c.heldRun(app, refusal);
    if (refusal.atStart) {
        ASSERT_EQ(disk.refuse(), "");
    }
    ASSERT_GT(app.start(steps), 0);
    if (!refusal.atStart) {
        const int waitLine = lineOf(steps, "expect-file \"" + refusal.made.string() + "\" 240");
        ASSERT_GT(waitLine, 0);
        const bool reached = app.logShows(fnd::format("script line %d:", waitLine), 300);
        ASSERT_TRUE(reached) << app.logText();
        ASSERT_EQ(disk.refuse(), "");
        std::ofstream(refusal.made) << "refused\n";
    }
    const bool stays = app.logShows(fnd::format("script line %d: stay", lineOf(steps, "stay")), 300);
    // Room made (rights given back) while the application waits where nothing of it writes.
    disk.giveBack();
    ASSERT_TRUE(stays) << app.logText();
    for (const char* written : c.writtenBack)
        ASSERT_TRUE(app.logShows(written, 60)) << written << "\n" << app.logText();
    const std::string heldLog = app.logText();
    ASSERT_EQ(::kill(app.pid(), SIGKILL), 0);
    app.waitForExit(30);
    EXPECT_EQ(heldLog.find("an installation key is kept for this run only"), std::string::npos) << heldLog;

    c.check(app, server);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldStoresWriteBackRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
