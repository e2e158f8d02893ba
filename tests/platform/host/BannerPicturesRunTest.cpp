// The home banner's pictures at the most pixels a picture may have: four
// 4096 × 4096 PNGs (a few hundred kilobytes each, rows of nothing) as the
// carousel's pictures once froze the home screen for half a minute, decoded
// again at full size on the UI thread at every turn of the carousel, and
// made quitting wait for the decoding queue. Each is decoded once, off the
// UI thread, kept at the pixels the 320 × 160-point banner shows (covering
// 640 × 320), and the application still turns and ends cleanly.
// QD_RENDER_SNAPSHOTS=<folder> keeps the home screen's snapshot there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/security/Base64.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/PictureBomb.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

class BannerPicturesRunTest : public qd::test::PlatformTest {};

// The log's lines saying a picture of the address was kept decoded.
std::size_t picturesKept(const std::string& log, const std::string& url) {
    std::size_t count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("picture kept: ") != std::string::npos && line.ends_with(": " + url)) ++count;
    return count;
}

TEST_F(BannerPicturesRunTest, LargeBannerPicturesAreDecodedOnceOffTheUIThreadAtTheSizeTheyAreShown) {
    SampleServer server;
    AppRun app(home(), server);
    SampleReply picture;
    picture.rawBase64 = sec::base64Encode(qd::test::pngOfNothing(4096, 4096));
    picture.contentType = "image/png";
    const std::vector<std::string> banners{"banner-1", "banner-2", "banner-3", "banner-4"};
    for (const auto& name : banners) server.setNextReplies("home/picture/" + name, {picture, picture, picture});

    ASSERT_GT(
        app.start(AppRun::logInSteps() + "expect \"2027国考备考全攻略\" 40\n" + app.snapshotStep("banner") + "stay\n",
                  {"QD_LOG_LEVEL=debug"}),
        0);
    // Each banner picture is kept decoded at the banner's pixels: what covers
    // 640 × 320 of a square picture is 640 × 640, 1.6 MB instead of 64 MB.
    for (const auto& name : banners) {
        ASSERT_TRUE(app.logShows(
            "picture kept: 640 x 640 pixels for 640 x 320: " + server.baseUrl() + "home/picture/" + name, 120))
            << name << "\n"
            << app.logText();
    }
    EXPECT_TRUE(app.running()) << app.logText();
    // Quitting drops the decoding queue instead of waiting for it.
    EXPECT_EQ(app.terminate(AppRun::kExitSeconds), 0) << app.logText();

    const std::string log = app.logText();
    for (const auto& name : banners)
        EXPECT_EQ(picturesKept(log, server.baseUrl() + "home/picture/" + name), 1u) << "decoded once: " << name;
    EXPECT_EQ(log.find("picture kept: 4096 x 4096"), std::string::npos) << "never kept whole";
}

}  // namespace
