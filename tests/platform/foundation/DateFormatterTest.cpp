/*
 * Checks that DateFormatter writes patterns in the test device's zone, eight hours ahead of UTC,
 * parses only text that matches the whole pattern with real calendar values, and uses a zone set
 * with setTimeZone in place of the device's.
 */
#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/TestEnvironment.h"

using fnd::Date;
using fnd::DateFormatter;

namespace {

class DateFormatterTest : public qd::test::PlatformTest {};

// One formatting case: a pattern, seconds since 1970, and the text expected in the device zone.
struct PatternCase {
    const char* pattern;
    double since1970;
    const char* text;
};

// 2017-03-05 08:07:09 in Shanghai (UTC+8) is 00:07:09 UTC.
constexpr double kMorning = 1488672429;

// Epoch zero shows as 08:00:00 on 1 January 1970 because the device zone is UTC+8.
TEST_F(DateFormatterTest, PatternsFormatInTheDeviceZone) {
    const PatternCase cases[] = {
        {"yyyy-MM-dd HH:mm:ss", kMorning, "2017-03-05 08:07:09"},
        {"yyyy-MM-dd", kMorning, "2017-03-05"},
        {"MM-dd HH:mm", kMorning, "03-05 08:07"},
        {"yyyy-MM-dd HH:mm", kMorning, "2017-03-05 08:07"},
        {"yyyy年MM月dd日", kMorning, "2017年03月05日"},
        {"YYYY-MM-dd-HH-mm-ss", kMorning, "2017-03-05-08-07-09"},
        // The week-based year differs from the calendar year at the turn of the year.
        {"YYYY-MM-dd", 1451491200 /* 2015-12-31 00:00 +8 */, "2016-12-31"},
        {"yyyy", 0, "1970"},
        {"yyyy-MM-dd HH:mm:ss", 0, "1970-01-01 08:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern).stringFromDate(Date{c.since1970}), c.text) << c.pattern;
}

TEST_F(DateFormatterTest, ParsingIsStrictAboutTheWholeText) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.dateFromString("2017-03-05 08:07:09"), (Date{kMorning}));
    // Empty, partial, fractional-second or trailing-space text, month 13 and 30 February must each
    // give no date.
    for (const char* bad : {"", "2017-03-05", "2017-03-05 08:07:09.0", "2017-13-05 08:07:09", "2017-02-30 08:07:09",
                            "garbage", "2017-03-05 08:07:09 "})
        EXPECT_FALSE(formatter.dateFromString(bad).has_value()) << bad;
}

TEST_F(DateFormatterTest, AnExplicitZoneWins) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    // UTC removes the eight-hour shift, so kMorning's 08:07:09 reads 00:07:09.
    formatter.setTimeZone("UTC");
    EXPECT_EQ(formatter.stringFromDate(Date{kMorning}), "2017-03-05 00:07:09");
}

}  // namespace
