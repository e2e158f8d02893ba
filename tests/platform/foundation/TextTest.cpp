/*
 * Checks text helpers that take UTF-8 strings but measure, index and cut in UTF-16 units. They
 * never split a surrogate pair or a character, and emoji sequences are found and removed whole.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Text.h"

namespace text = fnd::text;

TEST(Text, CountsInUtf16Units) {
    EXPECT_EQ(text::utf16Length("abc"), 3u);
    // Each of these CJK characters is one BMP code point, so one unit; the emoji below lies
    // outside the BMP and needs a surrogate pair, so two.
    EXPECT_EQ(text::utf16Length("行测"), 2u);
    EXPECT_EQ(text::utf16Length("😀"), 2u);
    EXPECT_EQ(text::utf16Length(""), 0u);
}

// What an edit would leave, asked before the edit goes through: the
// replaced range is clamped to the text, so an insertion at the end or a
// range reaching past it counts only what is there.
TEST(Text, CountsTheLengthAnEditWouldLeave) {
    // 2 units, nothing replaced, plus an emoji's 2 gives 4.
    EXPECT_EQ(text::utf16LengthAfterReplacing("行测", 2, 0, "😀"), 4u);
    EXPECT_EQ(text::utf16LengthAfterReplacing("行测真题", 1, 2, "考"), 3u);
    // The range 1..100 is clamped to 1..2, so one unit goes and 1 stays.
    EXPECT_EQ(text::utf16LengthAfterReplacing("行测", 1, 99, ""), 1u);
    // Location 9 is clamped to the end, so nothing is removed and one unit is added: 2 + 1 = 3.
    EXPECT_EQ(text::utf16LengthAfterReplacing("行测", 9, 3, "题"), 3u);
}

TEST(Text, SubstringsNeverSplitACharacter) {
    EXPECT_EQ(text::utf16Substring("行测题目", 1, 2), "测题");
    // Units: a=0, b=1, emoji=2..3, c=4. A limit of 3 would end inside the pair, so the cut falls
    // back to "ab".
    EXPECT_EQ(text::truncatedToUtf16("ab😀c", 3), "ab");
    EXPECT_EQ(text::truncatedToUtf16("ab😀c", 4), "ab😀");
    // A start of 3 lands inside the pair, so the result begins at the next whole character.
    EXPECT_EQ(text::utf16Substring("ab😀c", 3), "c");
    EXPECT_EQ(text::utf16Substring("abc", 10), "");
    // 行 and 测 take one unit each and the emoji two, so 题 is at 4.
    EXPECT_EQ(text::utf16Find("行测😀题", "题"), 4u);
    EXPECT_EQ(text::utf16Find("abc", "z"), std::string::npos);
}

TEST(Text, LongTextsAreCutWithAnEllipsisNeverThroughACharacter) {
    EXPECT_EQ(text::truncatedWithEllipsis("用户名或密码错误", 8), "用户名或密码错误");
    // The ellipsis counts as one unit: 4 characters plus … make 5.
    EXPECT_EQ(text::truncatedWithEllipsis("用户名或密码错误", 5), "用户名或…");
    // ab + emoji + … would be 5 units, over 4, so the emoji goes whole.
    EXPECT_EQ(text::truncatedWithEllipsis("ab😀cd", 4), "ab…");
    EXPECT_EQ(text::truncatedWithEllipsis("ab😀cd", 5), "ab😀…");
    EXPECT_EQ(text::truncatedWithEllipsis("abc", 0), "");
    // 10 << 20 is 10,485,760 bytes; the cut still comes to 400 units, ellipsis included.
    std::string huge(10 << 20, 'x');
    std::string cut = text::truncatedWithEllipsis(huge, 400);
    EXPECT_EQ(text::utf16Length(cut), 400u);
    EXPECT_TRUE(text::hasSuffix(cut, "…"));
}

TEST(Text, TrimsUnicodeWhiteSpaceAndChangesCase) {
    // U+3000, the ideographic space, is trimmed along with ASCII white space.
    EXPECT_EQ(text::trimmed(" \t\n 23acc4 \u3000\r\n"), "23acc4");
    EXPECT_EQ(text::trimmed("   "), "");
    EXPECT_EQ(text::uppercased("#23acc4"), "#23ACC4");
    EXPECT_EQ(text::lowercased("ABC"), "abc");
}

TEST(Text, SplitsAndJoinsLikeComponentsSeparatedByString) {
    // Empty fields between separators are kept, and empty input gives one empty field.
    EXPECT_EQ(text::split("0|2||3", "|"), (std::vector<std::string>{"0", "2", "", "3"}));
    EXPECT_EQ(text::split("", "|"), (std::vector<std::string>{""}));
    EXPECT_EQ(text::split("a￥￥b", "￥￥"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(text::join({"1", "2"}, "|"), "1|2");
    EXPECT_EQ(text::replacingAll("a<br>b<br>", "<br>", "\n"), "a\nb\n");
}

TEST(Text, FindsAndRemovesEmoji) {
    struct Case {
        const char* input;
        bool hasEmoji;
        const char* without;
    };
    // Joiner sequences, flags, keycaps and skin-tone pairs go as one unit. Plain digits and #
    // alone are not emoji.
    const Case cases[] = {
        {"好好学习", false, "好好学习"},
        {"加油😀!", true, "加油!"},
        {"family 👨‍👩‍👧 here", true, "family  here"},
        {"flag 🇨🇳", true, "flag "},
        {"keycap 1️⃣ and 1", true, "keycap  and 1"},
        {"thumbs 👍🏽", true, "thumbs "},
        {"digits 123 #", false, "digits 123 #"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::containsEmoji(c.input), c.hasEmoji) << c.input;
        EXPECT_EQ(text::removingEmoji(c.input), c.without) << c.input;
    }
}
