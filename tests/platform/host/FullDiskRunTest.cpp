// A timed test, and the exam hall, on a disk that fills up while they run,
// through the executable.
//
// The timed test: the settings store is open (the candidate logged in, the
// test entered) when the disk takes no more. The clock's next save says so
// in passing ("答案未能保存，请检查存储空间"), and a line under the navigation
// bar keeps saying it after the status has gone; two picks then, written
// nowhere but kept in memory, with the line still there, and the hand-in
// holds both. The exam hall: its store fills once the candidate sits in
// the hall; the line comes with the clock's next tick and stays through
// the picks after it.
//
// The disk is a small tmpfs mounted as the application's
// Library/Preferences (the hall: Documents) and filled from here. Where
// none can be mounted (no right to mount), the run's file-size limit is
// lowered (prlimit) to the length of the store's write-ahead log, where its
// next write begins, so that it fails as on a full disk. The line's
// snapshot is left in the run's snapshot folder (QD_RENDER_SNAPSHOTS) on a
// tmpfs only: under the lowered limit the picture could not be written
// either.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::lineOf;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kToldStep = "expect \"答案未能保存，请检查存储空间\" 30";

// The application's settings folder on a disk that can be filled: a small
// tmpfs mounted over it while this lives (unmounted at its end, whatever
// the case's verdict), else a run's file-size limit.
class FillableDisk {
public:
    explicit FillableDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0700") == 0;
    }
    ~FillableDisk() {
        // Detached even while a run that a failed assertion left still holds a file there.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    bool isTmpfs() const { return mounted_; }

    // The disk takes no more from the run: the tmpfs filled to its last
    // page, or the run's file-size limit lowered to the length of the
    // write-ahead log. Empty when done, else what went wrong.
    std::string fill(pid_t run, const std::filesystem::path& writeAheadLog) const {
        return mounted_ ? fillTmpfs() : limitTo(run, writeAheadLog);
    }

private:
    std::string fillTmpfs() const {
        int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return std::strerror(errno);
        const std::vector<char> block(64 * 1024, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        const int error = errno;
        ::close(fd);
        return error == ENOSPC ? std::string() : std::strerror(error);
    }

    static std::string limitTo(pid_t run, const std::filesystem::path& writeAheadLog) {
        std::error_code error;
        const auto length = std::filesystem::file_size(writeAheadLog, error);
        if (error || length == 0) return "no write-ahead log at " + writeAheadLog.string();
        rlimit before{};
        if (::prlimit(run, RLIMIT_FSIZE, nullptr, &before) != 0) return std::strerror(errno);
        const rlimit lowered{length, before.rlim_max};
        if (::prlimit(run, RLIMIT_FSIZE, &lowered, nullptr) != 0) return std::strerror(errno);
        return {};
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
};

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
    const std::string filled = disk.fill(app.pid(), app.appHome() / "Documents" / "QXDS.db-wal");
    ASSERT_EQ(filled, "") << (disk.isTmpfs() ? "filling the tmpfs" : "lowering the run's file-size limit");
    EXPECT_EQ(app.waitForExit(240), 0) << (disk.isTmpfs() ? "tmpfs" : "file-size limit") << "\n" << app.logText();
}

}  // namespace
