/*
 * Checks the logging functions. Level names parse without regard to case, and unknown or empty
 * names give no level. The current level drops lower messages before they reach the sink.
 * logToFile moves a file already over its size limit aside to a .1 copy and starts a new file that
 * only the owner can read and write.
 */
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/FileUtil.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

class LogTest : public PlatformTest {};

TEST_F(LogTest, LevelsAreNamedAndFilter) {
    struct Case {
        const char* name;
        std::optional<fnd::LogLevel> level;
    };
    const Case cases[] = {{"debug", fnd::LogLevel::Debug},
                          {"INFO", fnd::LogLevel::Info},
                          {"Warning", fnd::LogLevel::Warning},
                          {"error", fnd::LogLevel::Error},
                          {"", std::nullopt},
                          {"verbose", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(fnd::logLevelNamed(c.name), c.level) << c.name;

    // The vector is static so that the capture-less lambda handed to setLogSink can reach it.
    static std::vector<std::string> lines;
    fnd::setLogSink([](std::string_view line) { lines.emplace_back(line); });
    fnd::setLogLevel(fnd::LogLevel::Warning);
    fnd::logDebug("d");
    fnd::log("i");
    // With the level at Warning, debug and info messages are dropped; %@ is expanded through
    // format, so the sink receives "w 1".
    fnd::logWarning("w %@", 1);
    fnd::logError("e");
    // The level and sink are put back so later tests neither filter at Warning nor write into this
    // vector.
    fnd::setLogLevel(fnd::LogLevel::Info);
    fnd::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"w 1", "e"}));
}

TEST_F(LogTest, AFileGrownPastItsLimitIsMovedAsideAndTheNewOneIsPrivate) {
    // Logging to a file goes through stderr, as the flush below shows, so the original stderr is
    // saved and restored afterwards.
    int saved = ::dup(STDERR_FILENO);
    auto file = home() / "logs" / "app.log";
    ASSERT_TRUE(fnd::writeFileAtomically(file, std::string(64, 'x')));
    // The 64 bytes already in the file are more than the 32-byte limit, so opening it moves that
    // content to app.log.1.
    ASSERT_TRUE(fnd::logToFile(file, 32));
    fnd::log("after the move");
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    EXPECT_EQ(fnd::readFile(file.string() + ".1"), std::string(64, 'x'));
    auto text = fnd::readFile(file).value_or("");
    EXPECT_NE(text.find("after the move"), std::string::npos) << text;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The directory under /proc does not exist and cannot be created there, so logToFile reports
    // failure.
    EXPECT_FALSE(fnd::logToFile("/proc/no-such-place/app.log"));
}

}  // namespace
}  // namespace qd::test
