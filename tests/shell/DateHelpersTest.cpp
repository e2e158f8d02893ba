// The time-stamp texts and the date tool, in the fixed test zone
// (Asia/Shanghai) on the manual clock.
#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "shell/YVDateTool.h"
#include "shell/YVTimeManager.h"
#include "tests/support/TestEnvironment.h"

namespace {

class DateHelpersTest : public qd::test::PlatformTest {
protected:
    // Moves the manual clock to the moment of the text.
    void setNow(const std::string& text) {
        auto date = YVDateTool().stringToDate(text);
        ASSERT_TRUE(date);
        fnd::RunLoop::main().advance(date->since1970 - fnd::Date::now().since1970);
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
    setNow("2017-03-05 08:00:00");
    struct Row {
        const char* date;
        const char* text;
    } rows[] = {
        {"2017-03-05 08:30:59.0", "剩余30分"}, {"2017-03-05 13:00:00", "剩余5小时"},
        {"2017-03-06 10:00:00", "剩余1天"},    {"2017-03-05 09:00:00", ""},
        {"2017-03-06 08:00:00", ""},           {"2017-03-05 07:55:00", "剩余-5分"},
    };
    for (const auto& row : rows) EXPECT_EQ(YVDateTool().intervalSinceNow(row.date), row.text) << row.date;
    EXPECT_EQ(YVDateTool().currentDatecompareToTheDate("2017-03-05 08:01:00"), 60);
}

TEST_F(DateHelpersTest, SpansBetweenTwoDates) {
    YVDateTool tool;
    EXPECT_EQ(tool.intervalFromLastDate("2017-03-05 08:00:00", "2017-03-05 09:02:05.5"), "1:2:5");
    EXPECT_EQ(tool.intervalFromLastDate("2017-03-05 09:01:05", "2017-03-05 08:00:00"), "-1:-1:-5");
}

}  // namespace
