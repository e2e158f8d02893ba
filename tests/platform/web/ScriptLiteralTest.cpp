/*
 * Checks that scriptStringLiteral wraps text in double quotes and escapes double quotes,
 * backslashes, newlines and the U+2028 and U+2029 separators, while single quotes and Chinese text
 * pass through unchanged.
 */
#include "platform/web/ScriptLiteral.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptLiteral, QuotesAndEscapesWhatCouldEndTheString) {
    EXPECT_EQ(web::scriptStringLiteral("a|b"), "\"a|b\"");
    EXPECT_EQ(web::scriptStringLiteral("'); alert(1); ('"), "\"'); alert(1); ('\"");
    EXPECT_EQ(web::scriptStringLiteral("\"\\\n"), "\"\\\"\\\\\\n\"");
    EXPECT_EQ(web::scriptStringLiteral("x\u2028y\u2029"), "\"x\\u2028y\\u2029\"");
    EXPECT_EQ(web::scriptStringLiteral("中文"), "\"中文\"");
    EXPECT_EQ(web::scriptStringLiteral(""), "\"\"");
}

}  // namespace
