/*
 * Checks fnd::Regex. matchesWhole requires the pattern to cover the entire text, so the mobile and
 * email rules reject extra characters at either end. search finds a match anywhere in the text. A
 * pattern that does not compile reports isValid false and matches nothing.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Regex.h"

namespace {

struct MatchCase {
    const char* text;
    bool matches;
};

TEST(Regex, MobileRuleMatchesTheWholeText) {
    // The pattern is anchored only at the start; matchesWhole adds the end, so 10 or 12 digits
    // fail where 11 pass.
    fnd::Regex mobile("^1[3458]\\d{9}");
    const MatchCase cases[] = {
        {"13812345678", true}, {"18812345678", true},   {"12812345678", false},
        {"1381234567", false}, {"138123456789", false}, {"x13812345678", false},
        {"", false},           {"1381234567a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mobile.matchesWhole(c.text), c.matches) << c.text;
}

TEST(Regex, EmailRuleMatchesTheWholeText) {
    fnd::Regex email("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    const MatchCase cases[] = {
        {"someone@example.com", true},     {"a.b+c@mail.co.uk", true}, {"someone@example", false},
        {"someone@example.comcom", false}, {"@example.com", false},    {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(email.matchesWhole(c.text), c.matches) << c.text;
}

TEST(Regex, SearchFindsAPartAndABadPatternMatchesNothing) {
    EXPECT_TRUE(fnd::Regex("\\.jpg").search("photo.jpg?x=1"));
    fnd::Regex bad("([unclosed");
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.matchesWhole("([unclosed"));
}

}  // namespace
