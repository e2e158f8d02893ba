// Writes that fail, through the executable: they fail as writes and the
// application goes on. Under a file-size limit (the shell's `ulimit -f
// 1024`) with banner pictures of some 5 MB, the picture cache's writes run
// past the limit: the run ends normally, leaves no temporary, shows the
// pictures from memory and starts again as well. A home that cannot be
// written keeps the candidate's session and says so, by an alert.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/security/Base64.h"
#include "platform/ui/Image.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/FileModesHold.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class WritesThatFailRunTest : public qd::test::PlatformTest {};

constexpr rlim_t kFileSizeLimit = 1024 * 1024;  // ulimit -f 1024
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

TEST_F(WritesThatFailRunTest, UnderAFileSizeLimitLargePicturesShowFromMemoryAndTheRunEndsNormally) {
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
}

using qd::test::setWritable;

bool ownerMayWrite(const std::filesystem::path& path) {
    return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) !=
           std::filesystem::perms::none;
}

// A home made read-only after a login (a candidate's chmod, a disk mounted
// read-only): the start says the data folder cannot be written, and the
// candidate stays logged in with what the home holds. The home stays as the
// candidate left it.
TEST_F(WritesThatFailRunTest, AHomeThatCannotBeWrittenIsSaidAndWhatItHoldsIsKept) {
    SampleServer server;
    AppRun app(home(), server);
    ASSERT_EQ(app.runScript(AppRun::logInSteps() + "expect \"2027国考备考全攻略\" 40\nquit\n", 240), 0)
        << app.logText();
    if (!app.holdToFileModes()) GTEST_SKIP() << "file modes cannot hold a run back here (root without CAP_SETPCAP)";
    setWritable(app.appHome(), false);

    const std::string message =
        "数据目录无法写入，本次的做题记录、笔记和设置都无法保存。请检查数据目录的写入权限：" + app.appHome().string();
    std::string steps = "expect \"系统提示\" 30\n";
    steps += "expect \"" + message + "\" 5\n";
    steps += app.snapshotStep("read-only-home");
    steps +=
        "tap \"确定\"\n"
        "expect \"2027国考备考全攻略\" 40\n"
        "expect-not #loginButton 2\n"
        "quit\n";
    const int exitCode = app.runScript(steps, 240);
    const auto data = app.appHome();
    const std::vector<std::filesystem::path> folders{data, data / "Documents", data / "Library",
                                                     data / "Library" / "Preferences"};
    std::vector<std::filesystem::path> reopened;
    for (const auto& folder : folders)
        if (ownerMayWrite(folder)) reopened.push_back(folder);
    setWritable(data, true);
    EXPECT_EQ(exitCode, 0) << app.logText();
    EXPECT_EQ(reopened, std::vector<std::filesystem::path>{}) << "the start gives the owner nothing";
    EXPECT_NE(app.logText().find("data folder cannot be written"), std::string::npos) << app.logText();
}

}  // namespace
