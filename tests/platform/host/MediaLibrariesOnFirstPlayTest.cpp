// The decoders are a module the player opens at its first play: a start that
// plays nothing maps no FFmpeg library, whatever it shows of the video rows.
// Read from the running executable's own map of its memory, as the
// candidate's process has it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/SampleServer.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

const char* const kDecoderLibraries[] = {"libavformat", "libavcodec",    "libavutil",
                                         "libswscale",  "libswresample", "libqd_mediaengine"};

// The decoder libraries the process has mapped; nothing read fails the test.
std::set<std::string> decoderLibrariesMapped(pid_t pid) {
    std::string maps = fnd::readFile(fnd::format("/proc/%d/maps", pid)).value_or("");
    EXPECT_NE(maps.find("libcairo"), std::string::npos) << "the process's map was not read:\n" << maps;
    std::set<std::string> mapped;
    for (const char* library : kDecoderLibraries)
        if (maps.find(library) != std::string::npos) mapped.insert(library);
    return mapped;
}

class MediaLibrariesOnFirstPlayTest : public PlatformTest {};

TEST_F(MediaLibrariesOnFirstPlayTest, AStartMapsNoDecoderUntilAVideoPlays) {
    SampleServer server;
    AppRun run(home(), server);
    const std::string resting = AppRun::logInSteps() + scriptFile("video/rest-on-home");
    pid_t pid = run.start(resting);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(run.logShows(": stay\n", 180)) << run.logText();
    EXPECT_EQ(decoderLibrariesMapped(pid), std::set<std::string>{}) << "mapped before any play";
    ASSERT_EQ(run.terminate(AppRun::kExitSeconds), 0) << run.logText();

    // A fresh home, so the run finds home as the first one did.
    run.useHome("second");
    pid = run.start(AppRun::logInSteps() + scriptFile("video/play-and-rest"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(run.logShows(": stay\n", 180)) << run.logText();
    EXPECT_EQ(decoderLibrariesMapped(pid),
              std::set<std::string>(std::begin(kDecoderLibraries), std::end(kDecoderLibraries)))
        << "mapped once a video plays";
    ASSERT_EQ(run.terminate(AppRun::kExitSeconds), 0) << run.logText();
}

}  // namespace
}  // namespace qd::test
