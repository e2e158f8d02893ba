// The player's time labels and its table of qualities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "video/JWVideoQualities.h"
#include "video/JWVideoTimeText.h"

namespace {

// Minutes do not wrap at 60: 3725 s is 62 min 5 s and must read "62:05", and 4500 s reads "75:00".
// A NaN of either sign must read "00:00".
TEST(JWVideoTimeTextTest, MinutesAreNotWrappedAndNoNumberReadsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {3725, "62:05"}, {4500, "75:00"}, {nan, "00:00"}, {-nan, "00:00"},
    };
    // Streaming the seconds into the failure message names the case that failed.
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(JWVideoTimeText::text(seconds), expected) << seconds;
}

// indexOf gives the button position 0 to 3 for the four labels, and no index for any other string,
// the empty one included.
TEST(JWVideoTimeTextTest, QualitiesAreTheFourKnownLabelsInButtonOrder) {
    const std::pair<const char*, std::optional<std::size_t>> cases[] = {
        {"240P", 0}, {"450P", 1}, {"640P", 2}, {"720P", 3}, {"1080P", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [vtype, index] : cases) EXPECT_EQ(JWVideoQualities::indexOf(vtype), index) << vtype;
    // Index 3, the last button, carries the label "超清".
    EXPECT_EQ(JWVideoQualities::kAll[3].label, "超清");
}

}  // namespace
