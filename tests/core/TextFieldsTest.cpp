// Counts as the server sends them (comments, likes, plays, sign-ups): a
// whole number from 0 to kMostCount, as a number or as a text of digits, is
// taken; anything else is refused, and labels show "0" (or nothing).
#include <gtest/gtest.h>

#include "core/TextFields.h"
#include "platform/foundation/Json.h"

namespace {

TEST(TextFieldsTest, CountsOutOfRangeAreRefused) {
    const struct {
        const char* json;
        std::optional<long long> count;
    } rows[] = {
        {"0", 0},
        {"45", 45},
        {"\"45\"", 45},
        {"12.0", 12},
        {"999999999999", textfields::kMostCount},
        {"\"999999999999\"", textfields::kMostCount},
        {"1000000000000", std::nullopt},
        {"\"1000000000000\"", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"1e300", std::nullopt},
        {"-1", std::nullopt},
        {"\"-1\"", std::nullopt},
        {"2.5", std::nullopt},
        {"\" 7\"", std::nullopt},
        {"\"1.2万\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[3]", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        const fnd::Value value = fnd::json::parse(std::string("[") + row.json + "]").at(0);
        EXPECT_EQ(textfields::countOf(value), row.count);
        EXPECT_EQ(textfields::countOrZero(value), row.count ? std::to_string(*row.count) : "0");
        EXPECT_EQ(textfields::countOrEmpty(value), row.count ? std::to_string(*row.count) : "");
    }
    EXPECT_EQ(textfields::countOrZero(fnd::Value()), "0");
}

}  // namespace
