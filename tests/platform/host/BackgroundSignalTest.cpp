// The background signal (SIGUSR1) after a web page: once a page was shown the
// browser engine is loaded, and its collector must not have taken the
// signal over. A candidate on the older desktop opens the welcome
// advertisement's page, then sits a timed test; the signal sends the
// application to the background, where the test's clock stands still, and
// the application lives on to quit normally.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using qd::test::AppRun;
using qd::test::lineOf;
using qd::test::SampleServer;

// The time left the first dump after a script line shows ("14:58"), if any.
std::optional<std::string> timeLeftDumpedAfter(const std::string& log, int line) {
    auto at = log.find(fnd::format("script line %d:", line));
    if (at == std::string::npos) return std::nullopt;
    static const std::regex time("\"(\\d+:\\d\\d)\"");
    std::smatch match;
    std::string rest = log.substr(at);
    if (!std::regex_search(rest, match, time)) return std::nullopt;
    return match[1].str();
}

class BackgroundSignalTest : public qd::test::PlatformTest {};

TEST_F(BackgroundSignalTest, AfterAWebPageTheBackgroundSignalPausesTheClockAndTheApplicationLives) {
    SampleServer server;
    AppRun run(home(), server);
    run.openOnDesktop(true);  // where the welcome advertisement shows

    // A first start keeps the advertisement and its picture for the next one.
    // It stays on the login screen: had it logged in, whether the next start
    // asks for a login would hang on the login's reply coming before the end.
    ASSERT_GT(run.start("expect #loginButton 10\nstay\n"), 0);
    fs::path pictures = home() / "app" / "Library" / "Caches" / "LaunchAdvertisement";
    auto pictureKept = [&] {
        std::error_code error;
        // Only a finished write counts: the temporary file beside it comes and goes.
        for (const auto& entry : fs::directory_iterator(pictures, error)) {
            std::error_code sizeError;
            if (entry.path().filename().string().find(".tmp") == std::string::npos &&
                fs::file_size(entry.path(), sizeError) > 0 && !sizeError)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(qd::test::eventually(pictureKept, 60)) << run.logText();
    ASSERT_EQ(run.terminate(30), 0) << run.logText();

    // The next start: the advertisement's page (a web page), then the timed test of 实词辨析.
    // Back on the desktop its login gate asks for the login, and the welcome shows once more.
    const std::string steps =
        "expect #welcomePicture 10\ntap #welcomePicture\nexpect #adDetailPage 10\nwait 1\nkey escape\n"
        "expect-not #welcomeSeconds 8\n" +
        AppRun::logInSteps() +
        "expect #tileCeShi 10\nexpect-not #welcomeSeconds 8\ntap #tileCeShi\n"
        "expect \"言语理解与表达\" 10\ntap 100,116\nexpect \"逻辑填空\" 5\ntap 100,221\nexpect \"实词辨析\" 5\n"
        "tap 272,323\nexpect #timedPage1 10\nexpect #option1 5\n"
        "wait 2\n"  // the signal comes now
        "dump\n"    // the time left once in the background
        "wait 3\n"
        "dump\n"  // and three seconds later
        "quit\n";
    const int signalLine = lineOf(steps, "wait 2");
    const int firstDump = signalLine + 1;
    const int secondDump = signalLine + 3;
    pid_t second = run.start(steps);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(run.logShows(fnd::format("script line %d:", signalLine), 120)) << run.logText();
    ASSERT_EQ(kill(second, SIGUSR1), 0);
    ASSERT_EQ(run.waitForExit(60), 0) << "the background signal ended the application\n" << run.logText();

    std::string log = run.logText();
    EXPECT_EQ(log.find("Overriding existing handler"), std::string::npos);
    auto before = timeLeftDumpedAfter(log, firstDump);
    auto after = timeLeftDumpedAfter(log, secondDump);
    ASSERT_TRUE(before && after) << log;
    EXPECT_EQ(*before, *after) << "the clock ran on in the background";
    EXPECT_EQ(server.requests("ad/info").count(), 1u);
}

}  // namespace
