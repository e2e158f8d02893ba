// Writes that fail, through the executable: they fail as writes and the
// application goes on. Under a file-size limit (the shell's `ulimit -f
// 1024`) with banner pictures of some 5 MB, the picture cache's writes run
// past the limit: the run ends normally, leaves no temporary, shows the
// pictures from memory and starts again as well; under a limit below what
// the stores' shared memory takes, the stores are read as they are and the
// candidate stays logged in, told once that the storage is full. A home that
// cannot be written keeps the candidate's session and the progress of a
// sitting cut short, and says so, by an alert.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/security/Base64.h"
#include "platform/ui/Image.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/support/FileModesHold.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class WritesThatFailRunTest : public qd::test::PlatformTest {};

constexpr rlim_t kFileSizeLimit = 1024 * 1024;  // ulimit -f 1024
// Below the 32 KB a store's write-ahead-log shared memory takes (ulimit -f 24).
constexpr rlim_t kNoRoomForSharedMemory = 24 * 1024;
constexpr const char* kNoRoomMessage =
    "存储空间已满，之前的做题进度和登录信息仍然保留。请清理存储空间：新的做题记录、笔记和设置在应用打开期间都会保留，"
    "有空间后自动保存，在此之前请不要关闭应用。";
const std::vector<std::string> kBanners{"banner-1", "banner-2", "banner-3", "banner-4"};

// A PNG of noise, 1300 × 1300: some 5 MB that no compression squeezes.
const SampleReply& largeBannerPicture() {
    static const SampleReply reply = [] {
        std::mt19937 noise(20261215);
        std::vector<std::uint32_t> pixels(1300 * 1300);
        for (auto& pixel : pixels) pixel = 0xFF000000u | (noise() & 0x00FFFFFFu);
        SampleReply picture;
        picture.rawBase64 = sec::base64Encode(ui::Image::fromPixels(1300, 1300, std::move(pixels))->pngData());
        picture.contentType = "image/png";
        return picture;
    }();
    return reply;
}

std::vector<std::filesystem::path> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().find(".tmp") != std::string::npos) found.push_back(it->path());
    return found;
}

// Starts a run of the steps that stays on the home feed, waits until each
// banner picture is shown, and ends it as a person closing it would: the
// run's exit code, -1 when it ended otherwise (killed by a signal).
int runToTheBannerPictures(AppRun& app, SampleServer& server, const std::string& steps) {
    for (const auto& name : kBanners) server.setNextReplies("home/picture/" + name, {largeBannerPicture()});
    if (app.start(steps + "expect \"2027国考备考全攻略\" 40\nstay\n", {"QD_LOG_LEVEL=debug"},
                  {"--snapshot", (app.snapshotFolder() / "limited-home.png").string()}) <= 0)
        return -1;
    for (const auto& name : kBanners) {
        const std::string shown = "pixels for 640 x 320: " + server.baseUrl() + "home/picture/" + name;
        EXPECT_TRUE(app.logShows(shown, 120)) << name << "\n" << app.logText();
    }
    EXPECT_TRUE(app.logShows("image cache: a picture was not stored on disk (File too large)", 30)) << app.logText();
    return app.terminate(AppRun::kExitSeconds);
}

TEST_F(WritesThatFailRunTest, UnderAFileSizeLimitPicturesShowFromMemoryAndStoresWithNoRoomKeepTheSession) {
    SampleServer server;
    AppRun app(home(), server);
    app.limitFileSize(kFileSizeLimit);
    // What a run that the limit's signal ended left: a temporary of a megabyte.
    const auto images = app.appHome() / "Library" / "Caches" / "images";
    const auto leftover = images / (std::string(64, 'a') + ".tmp2718281");
    ASSERT_TRUE(fnd::writeFileAtomically(leftover, std::string(kFileSizeLimit, '\0')));

    EXPECT_EQ(runToTheBannerPictures(app, server, AppRun::logInSteps()), 0) << app.logText();
    EXPECT_EQ(temporariesIn(images), std::vector<std::filesystem::path>{}) << app.logText();

    // The next start: the candidate still logged in, the pictures again.
    EXPECT_EQ(runToTheBannerPictures(app, server, ""), 0) << app.logText();
    EXPECT_EQ(temporariesIn(images), std::vector<std::filesystem::path>{});

    // A start with no room for the stores' shared memory (nor for a
    // snapshot): the candidate is still logged in, and one alert (though
    // both stores are read as they are) says that the storage is full.
    app.limitFileSize(kNoRoomForSharedMemory);
    std::string steps = "expect \"系统提示\" 30\nexpect \"" + std::string(kNoRoomMessage) + "\" 5\n";
    steps +=
        "tap \"确定\"\nexpect-not \"系统提示\" 5\nexpect \"2027国考备考全攻略\" 40\nexpect-not #loginButton 2\nquit\n";
    EXPECT_EQ(app.runScript(steps, 240), 0) << app.logText();
    const std::string log = app.logText();
    EXPECT_NE(log.find("com.quorexdurel.app.defaults cannot be written (no room); read as it is"), std::string::npos)
        << log;
    EXPECT_NE(log.find("database: QXDS.db cannot be written (no room); held in memory"), std::string::npos) << log;
}

using qd::test::setWritable;

constexpr const char* kReadOnlyHomeMessage =
    "数据目录无法写入，之前的做题进度仍会显示。新的做题记录、笔记和设置在应用打开期间都会保留，"
    "数据目录可以写入后自动保存，在此之前请不要关闭应用。请检查数据目录的写入权限：";

bool ownerMayWrite(const std::filesystem::path& path) {
    return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) !=
           std::filesystem::perms::none;
}

// A home made read-only after a sitting of two picks (a candidate's chmod,
// a disk remounted read-only after errors): the start says the data folder
// cannot be written and that earlier progress is still shown; the candidate
// stays logged in, the answer sheet shows the two picks, a new pick is said
// unsaved, naming the folder, and the hand-in carries all three. The home
// stays as the candidate left it.
TEST_F(WritesThatFailRunTest, AHomeThatCannotBeWrittenIsSaidAndWhatItHoldsIsShownAndHandedIn) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string sitting = AppRun::logInSteps() + qd::test::mockHallEntrySteps() + qd::test::hallPickSteps(0, 1) +
                                qd::test::hallPickSteps(1, 2) + "quit\n";
    ASSERT_EQ(app.runScript(sitting, 300), 0) << app.logText();
    if (!app.holdToFileModes()) GTEST_SKIP() << "file modes cannot hold a run back here (root without CAP_SETPCAP)";
    const auto data = app.appHome();
    // Closed as a run closes it: no shared memory left beside the store, and
    // none can be made in the folder.
    ASSERT_FALSE(std::filesystem::exists(data / "Documents" / "QXDS.db-shm"));
    setWritable(data, false);

    std::string steps = "expect \"系统提示\" 30\n";
    steps += "expect \"" + std::string(kReadOnlyHomeMessage) + data.string() + "\" 5\n";
    steps += app.snapshotStep("read-only-home");
    steps += "tap \"确定\"\nexpect \"2027国考备考全攻略\" 40\nexpect-not #loginButton 2\n";
    // The hall lands on the furthest question answered; the sheet shows both picks.
    steps += qd::test::mockHallEntrySteps() +
             "expect #examStem.1 10\ntap #QXShortCutButton.答题卡\nexpect #sheetTile.3 10\n";
    steps += app.snapshotStep("read-only-home-sheet");
    steps += "tap #sheetTile.3\nexpect #examStem.2 10\ndrag 160,420 160,160 0.3\ntap #examOption.2\n";
    steps += "expect \"答案未能保存，数据目录无法写入：" + (data / "Documents").string() + "\" 10\n";
    steps += qd::test::kHallHandInSteps;
    steps += "quit\n";
    const int exitCode = app.runScript(steps, 300);
    const std::vector<std::filesystem::path> folders{data, data / "Documents", data / "Library",
                                                     data / "Library" / "Preferences"};
    std::vector<std::filesystem::path> reopened;
    for (const auto& folder : folders)
        if (ownerMayWrite(folder)) reopened.push_back(folder);
    setWritable(data, true);
    EXPECT_EQ(exitCode, 0) << app.logText();
    EXPECT_EQ(reopened, std::vector<std::filesystem::path>{}) << "the start gives the owner nothing";
    EXPECT_NE(app.logText().find("data folder cannot be written"), std::string::npos) << app.logText();
    const auto sheet = app.snapshotFolder() / "read-only-home-sheet.png";
    qd::test::expectTheFirstTwoTilesAnswered(sheet);
    EXPECT_EQ(qd::test::handedInChoices(server.requests("onlineExam/handInExam"), qd::test::kFullMockId),
              (std::map<long long, std::string>{{0, "1"}, {1, "2"}, {2, "2"}}));
}

}  // namespace
