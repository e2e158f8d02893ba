/*
 * Checks fnd::format on the printf forms the screens use: %@ prints any value, text given to %d is
 * read as its leading number, and absent arguments print as (null) or 0.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Format.h"

using fnd::format;
using fnd::Value;

TEST(Format, PrintfFormsTheScreensUse) {
    EXPECT_EQ(format("%@_%@_cacheToken", "up5/user/login", Value()), "up5/user/login_(null)_cacheToken");
    EXPECT_EQ(format("%lu+%ld+%@", 12, 345, "ExamSurplusTime"), "12+345+ExamSurplusTime");
    EXPECT_EQ(format("%02ld:%02ld", 5, 9), "05:09");
    // 2.5 gives 2 and 3.5 gives 4 because exact halves round to the even digit, as printf does;
    // 7.25 below likewise gives 7.2.
    EXPECT_EQ(format("%.0f", 2.5), "2");
    EXPECT_EQ(format("%.0f", 3.5), "4");
    EXPECT_EQ(format("%0.1f", 7.25), "7.2");
    EXPECT_EQ(format("%d", "12abc"), "12");
    EXPECT_EQ(format("%i%%", 80), "80%");
    EXPECT_EQ(format("%ds后重发", 59), "59s后重发");
    EXPECT_EQ(format("%f", 1.5), "1.500000");
    EXPECT_EQ(format("%@", 3.25), "3.25");
    EXPECT_EQ(format("%s|%-4s|%4@", "a", "b", "c"), "a|b   |   c");
}

TEST(Format, MissingArgumentsPrintAsNothingAndStrayPercentStays) {
    EXPECT_EQ(format("%@ and %d"), "(null) and 0");
    EXPECT_EQ(format("100%"), "100%");
    EXPECT_EQ(format("%k"), "%k");
}
