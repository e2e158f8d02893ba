// A timed test on a disk that fills up while it runs, through the
// executable: the settings store is open (the candidate logged in, the test
// entered) when the disk takes no more. The clock's next save says so in
// passing ("答案未能保存，请检查存储空间"); two picks then, written nowhere but
// kept in memory, and the hand-in holds both.
//
// The disk is a small tmpfs mounted as the application's
// Library/Preferences and filled from here. Where none can be mounted (no
// right to mount), the run's file-size limit is lowered (prlimit) to the
// length of the store's write-ahead log, where its next write begins, so
// that it fails as on a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "tests/platform/host/AppRun.h"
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

class FullDiskRunTest : public qd::test::PlatformTest {};

TEST_F(FullDiskRunTest, ATimedTestOnAFullDiskSaysSoAndHandsInThePicksKeptInMemory) {
    SampleServer server;
    AppRun app(home(), server);
    FillableDisk disk(app.defaultsFile().parent_path());
    const std::string steps = scriptFile("common/log-in") +
                              scriptFile("timed/open-leaf-test", {{"shots", app.snapshotFolder().string()}}) +
                              scriptFile("timed/picks-on-a-full-disk");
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

}  // namespace
