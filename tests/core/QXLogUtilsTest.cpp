/*
 * Checks where switchStderrToFile sends the log and at what level. With the QD_LOG_FILE variable
 * or the log.toFile setting, standard error goes to a log file under the home's Library/Logs,
 * filtered by QD_LOG_LEVEL or log.level. Without either, the log stays on standard error. An
 * environment level wins over the setting, while an unknown one keeps the current level and logs a
 * complaint. The fixture restores standard error, both variables and the Info level after each
 * test.
 */
#include "core/QXLogUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// Keeps the test's standard error and gives it back at the end.
class QXLogUtilsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        savedStderr_ = ::dup(STDERR_FILENO);
    }
    void TearDown() override {
        // Flushing before restoring makes buffered output land in the file rather than on the
        // restored stream.
        std::fflush(stderr);
        ::dup2(savedStderr_, STDERR_FILENO);
        ::close(savedStderr_);
        ::unsetenv("QD_LOG_FILE");
        ::unsetenv("QD_LOG_LEVEL");
        fnd::setLogLevel(fnd::LogLevel::Info);
        PlatformTest::TearDown();
    }
    std::string logFile() {
        std::fflush(stderr);
        // The flush makes every buffered line visible in the file, and a missing file reads as the
        // marker text.
        return fnd::readFile(home() / "Library" / "Logs" / "quorexdurel.log").value_or("<no file>");
    }

private:
    int savedStderr_ = -1;
};

TEST_F(QXLogUtilsTest, TheEnvironmentSendsTheLogToTheStateFolderFromItsLevel) {
    ::setenv("QD_LOG_FILE", "1", 1);
    ::setenv("QD_LOG_LEVEL", "warning", 1);
    QXLogUtils::switchStderrToFile();
    fnd::log("an everyday line");
    fnd::logWarning("a warning line");
    fnd::logError("an error line");
    std::string text = logFile();
    EXPECT_EQ(text.find("an everyday line"), std::string::npos) << text;
    EXPECT_NE(text.find("warning: a warning line"), std::string::npos) << text;
    EXPECT_NE(text.find("error: an error line"), std::string::npos) << text;
}

TEST_F(QXLogUtilsTest, SettingsTurnTheFileOnAndTheEnvironmentWins) {
    fnd::Settings::shared().set("log.toFile", true);
    fnd::Settings::shared().set("log.level", "debug");
    QXLogUtils::switchStderrToFile();
    fnd::logDebug("a debug line");
    EXPECT_NE(logFile().find("debug: a debug line"), std::string::npos);

    ::setenv("QD_LOG_LEVEL", "loud", 1);
    QXLogUtils::switchStderrToFile();
    EXPECT_EQ(fnd::logLevel(), fnd::LogLevel::Debug) << "an unknown level changes nothing";
    EXPECT_NE(logFile().find("unknown log level \"loud\""), std::string::npos);
}

TEST_F(QXLogUtilsTest, WithoutASwitchTheLogStaysOnStandardError) {
    QXLogUtils::switchStderrToFile();
    fnd::log("a line");
    EXPECT_EQ(logFile(), "<no file>");
}

}  // namespace
}  // namespace qd::test
