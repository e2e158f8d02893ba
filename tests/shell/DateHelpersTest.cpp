// The time-stamp texts and the date tool, in the fixed test zone
// (Asia/Shanghai) on the manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "shell/YVDateTool.h"
#include "shell/YVTimeManager.h"
#include "tests/support/TestEnvironment.h"

namespace {

class DateHelpersTest : public qd::test::PlatformTest {
protected:
    // The date text that many seconds from now (on the manual clock).
    static std::string fromNow(double seconds) {
        return YVDateTool().dateToString(fnd::Date::now().addingTimeInterval(seconds));
    }
};

TEST_F(DateHelpersTest, TimeStampsInMillisecondsAndSeconds) {
    EXPECT_EQ(YVTimeManager::string1WithDate(fnd::Value(0)), "1970-01-01 08:00:00");
    EXPECT_EQ(YVTimeManager::string2WithDate(fnd::Value("1488672429000")), "03-05 08:07");
    EXPECT_EQ(YVTimeManager::string4WithDate(fnd::Value(1488672429999LL)), "2017-03-05");
    EXPECT_EQ(YVTimeManager::string3WithDate(fnd::Value(1488672429)), "2017-03-05 08:07");
    // A millisecond value given as seconds lands far in the future.
    EXPECT_NE(YVTimeManager::string3WithDate(fnd::Value(1488672429000LL)).substr(0, 2), "20");
}

TEST_F(DateHelpersTest, DateTextsBothWays) {
    YVDateTool tool;
    auto date = tool.stringToDate("2017-03-05 08:07:09");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->since1970, 1488672429);
    EXPECT_EQ(tool.dateToString(*date), "2017-03-05 08:07:09");
    EXPECT_FALSE(tool.stringToDate("2017-03-05 08:07:09.0"));
    EXPECT_FALSE(tool.stringToDate("2017-03-05"));
}

TEST_F(DateHelpersTest, RemainingTime) {
    // Whole seconds, so that the texts (without fractions) hold the exact spans.
    fnd::RunLoop::main().advance(std::ceil(fnd::Date::now().since1970) - fnd::Date::now().since1970);
    struct Row {
        double seconds;
        const char* suffix;
        const char* text;
    } rows[] = {
        {30 * 60 + 59, ".0", "剩余30分"},
        {5 * 3600, "", "剩余5小时"},
        {26 * 3600, "", "剩余1天"},
        {3600, "", ""},
        {86400, "", ""},
        {-5 * 60, "", "剩余-5分"},
    };
    for (const auto& row : rows) {
        std::string date = fromNow(row.seconds) + row.suffix;
        EXPECT_EQ(YVDateTool().intervalSinceNow(date), row.text) << date;
    }
    EXPECT_EQ(YVDateTool().currentDatecompareToTheDate(fromNow(60)), 60);
}

TEST_F(DateHelpersTest, SpansBetweenTwoDates) {
    YVDateTool tool;
    EXPECT_EQ(tool.intervalFromLastDate("2017-03-05 08:00:00", "2017-03-05 09:02:05.5"), "1:2:5");
    EXPECT_EQ(tool.intervalFromLastDate("2017-03-05 09:01:05", "2017-03-05 08:00:00"), "-1:-1:-5");
}

}  // namespace
