// The engine modules (web pages, video decoding) carry no platform of their
// own: the executable has our libraries linked in and the modules take the
// run loop, the settings and the transport from it. With both engines at
// work in one run, the process maps no library of ours but the two modules,
// so each of those exists once. (That the page shows at all says the web
// engine's sources run on the one run loop the application turns.) Read
// from the running executable's own map of its memory.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/SampleServer.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// The file names of our libraries ("libqd_…") the process has mapped.
std::set<std::string> ourLibrariesMapped(pid_t pid) {
    std::string maps = fnd::readFile(fnd::format("/proc/%d/maps", pid)).value_or("");
    EXPECT_NE(maps.find("libcairo"), std::string::npos) << "the process's map was not read:\n" << maps;
    std::set<std::string> mapped;
    std::istringstream lines(maps);
    for (std::string line; std::getline(lines, line);) {
        auto slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, 5, "libqd") == 0)
            mapped.insert(line.substr(slash + 1));
    }
    return mapped;
}

class EnginesShareThePlatformTest : public PlatformTest {};

TEST_F(EnginesShareThePlatformTest, AVideoAndAWebPageOpenNoSecondCopyOfThePlatform) {
    SampleServer server;
    AppRun run(home(), server);
    pid_t pid = run.start(AppRun::logInSteps() + scriptFile("video/play-and-read-page", {{"api", server.baseUrl()}}));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(run.logShows(": stay\n", 240)) << run.logText();
    EXPECT_EQ(ourLibrariesMapped(pid), (std::set<std::string>{"libqd_mediaengine.so", "libqd_webengine.so"}));
    ASSERT_EQ(run.terminate(AppRun::kExitSeconds), 0) << run.logText();
}

}  // namespace
}  // namespace qd::test
