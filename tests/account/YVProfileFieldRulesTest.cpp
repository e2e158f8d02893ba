// The profile's checks and display texts as tables: lengths in UTF-16
// units, emoji, the choices' codes, the age from a date, the regions in both
// stored shapes and the grass-roots decision.
#include <gtest/gtest.h>

#include "account/YVProfileFieldRules.h"
#include "account/YVUserProfileTexts.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Rules = YVProfileFieldRules;
using Texts = YVUserProfileTexts;

// These tests call the static rule and text functions directly; no screen is involved.
class YVProfileFieldRulesTest : public qd::test::PlatformTest {};

// editExceedsLimit measures the text after the range is replaced, in UTF-16 units. Eleven units
// plus one at position 11 makes 12, which is within 12. Twelve units plus one makes 13, which
// exceeds it. Replacing one unit keeps the length at 12.
TEST_F(YVProfileFieldRulesTest, EditsAreMeasuredInUtf16UnitsAgainstTheLimit) {
    struct Case {
        const char* current;
        ui::Range range;
        const char* replacement;
        std::size_t limit;
        bool exceeds;
    } cases[] = {
        {"一二三四五六七八九十一", {11, 0}, "二", 12, false},   // the 12th character
        {"一二三四五六七八九十一二", {12, 0}, "三", 12, true},  // the 13th
        {"一二三四五六七八九十一二", {0, 1}, "三", 12, false},  // replacing one
        {"abcdefghijk", {11, 0}, "é", 12, false},               // one unit
        {"abcdefghijk", {11, 0}, "𠀀", 12, true},               // a character of two units
        {"", {0, 0}, "0123456789012345678901234567890123456789", 40, false},
        {"", {0, 0}, "01234567890123456789012345678901234567890", 40, true},
        {"0123456789", {0, 10}, "", 12, false},
    };
    // A surrogate pair counts as two units, so 11 + 2 = 13 exceeds 12 while é adds only one. Forty
    // digits meet a limit of 40 and forty-one exceed it. Deleting all ten units never exceeds.
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::editExceedsLimit(c.current, c.range, c.replacement, c.limit), c.exceeds)
            << c.current << " + " << c.replacement;
    }
}

// textRefusal returns nullopt for an acceptable text. Blank-only text, counting newline, tab and
// the ideographic space, gets the empty-input message. Text over the limit gets the message passed
// as the third argument.
TEST_F(YVProfileFieldRulesTest, ASavedTextMustHoldSomethingWithinTheLimit) {
    struct Case {
        const char* text;
        std::size_t limit;
        const char* refusal;  // "" for none
    } cases[] = {
        {"小考", 12, ""},
        {"  小考  ", 12, ""},  // sent with its spaces
        {"", 12, "输入内容不能为空"},
        {" \n\t　", 12, "输入内容不能为空"},
        {"一二三四五六七八九十一二", 12, ""},
        {"一二三四五六七八九十一二三", 12, "昵称最多可输入12位！"},
        {"𠀀𠀀𠀀𠀀𠀀𠀀𠀀", 12, "昵称最多可输入12位！"},  // 14 units
    };
    for (const auto& c : cases) {
        auto refusal = Rules::textRefusal(c.text, c.limit, "昵称最多可输入12位！");
        // value_or("") turns an accepted text into "" so it compares with the table. Seven
        // surrogate pairs make 14 units, over 12, although that is only seven characters.
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.text;
    }
}

// A plain emoji, a skin-tone modified one, a heart with a variation selector, a flag pair and a
// joined family all count as emoji. CJK, Latin, digits and full-width punctuation do not.
TEST_F(YVProfileFieldRulesTest, EmojiAreTypedNeverLetters) {
    for (const char* emoji : {"😀", "👍🏽", "❤️", "🇨🇳", "👨‍👩‍👧"})
        EXPECT_TRUE(Rules::editTypesEmoji(emoji)) << emoji;
    for (const char* text : {"考", "a", "1", "，", "“三支一扶”"}) EXPECT_FALSE(Rules::editTypesEmoji(text)) << text;
}

// Codes are read as strings and as numbers alike ("1" and 2). Sex knows only 1 and 2, education 1
// to 5. Any other code, empty, nil or non-numeric, gives an empty text.
TEST_F(YVProfileFieldRulesTest, CodesShowTheirNamesAndNothingOutsideTheirLists) {
    struct Case {
        fnd::Value code;
        const char* sex;
        const char* education;
    } cases[] = {
        {fnd::Value("1"), "男", "大专"}, {fnd::Value(2), "女", "本科"}, {fnd::Value("3"), "", "硕士"},
        {fnd::Value("5"), "", "其他"},   {fnd::Value("0"), "", ""},     {fnd::Value("6"), "", ""},
        {fnd::Value(""), "", ""},        {fnd::Value(), "", ""},        {fnd::Value("x"), "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts::sexText(c.code), c.sex) << c.code.description();
        EXPECT_EQ(Texts::educationText(c.code), c.education) << c.code.description();
    }
}

TEST_F(YVProfileFieldRulesTest, WorkExperienceShowsKindAndYears) {
    struct Case {
        fnd::Value kind, years;
        const char* shown;
    } cases[] = {
        {fnd::Value("3"), fnd::Value("3"), "大学生村官|2年以上"},
        {fnd::Value("5"), fnd::Value("1"), "其他|1年"},
        {fnd::Value("1"), fnd::Value("2"), "“三支一扶”大学生|2年"},
        {fnd::Value("6"), fnd::Value("0"), "无"},
        {fnd::Value(""), fnd::Value(""), "无"},
        {fnd::Value("0"), fnd::Value("0"), "无"},
    };
    // Kind and years are joined with "|". A kind of 6, 0 or empty gives the single fixed text
    // whatever the years hold.
    for (const auto& c : cases) EXPECT_EQ(Texts::workExperienceText(c.kind, c.years), c.shown);
}

// The age is this year minus the birth year, ignoring month and day. 2016 − 1990 = 26 on 1
// January, 11 May and 31 December alike. An empty birthday gives an empty text.
TEST_F(YVProfileFieldRulesTest, TheAgeIsThisYearLessTheBirthYear) {
    fnd::DateFormatter day("yyyy-MM-dd");
    struct Case {
        const char* birthday;
        const char* today;
        const char* age;
    } cases[] = {
        {"1990-05-12", "2016-01-01", "26"}, {"1990-05-12", "2016-12-31", "26"},
        {"1990-05-12", "2016-05-11", "26"},  // before the birthday too, as the forms count it
        {"2000-01-01", "2000-06-01", "0"},  {"", "2016-01-01", ""},
    };
    for (const auto& c : cases) {
        // The fixed date strings all parse, so the optional from dateFromString is dereferenced
        // directly.
        EXPECT_EQ(Texts::ageText(fnd::Value(c.birthday), *day.dateFromString(c.today)), c.age) << c.birthday;
    }
    // birthdayText formats a date back as yyyy-MM-dd.
    EXPECT_EQ(Rules::birthdayText(*day.dateFromString("1990-05-12")), "1990-05-12");
}

// Regions may be dictionaries with provinceName, plain names, or ids as strings or numbers. Each
// shown name gets a leading space and at most two are shown; a third adds " ...". An unknown id
// shows as it is, and a value that is not an array gives an empty text.
TEST_F(YVProfileFieldRulesTest, RegionsReadInEveryStoredShape) {
    struct Case {
        const char* provinces;
        const char* shown;
    } cases[] = {
        {"[]", ""},
        {R"([{"provinceName": "北京"}])", " 北京"},
        {R"([{"provinceName": "北京"}, {"provinceName": "上海"}])", " 北京 上海"},
        {R"([{"provinceName": "北京"}, {"provinceName": "上海"}, {"provinceName": "广东"}, {"provinceName": "四川"}])",
         " 北京 上海 ..."},
        {R"(["北京", "上海"])", " 北京 上海"},
        {R"(["北京", "上海", "广东"])", " 北京 上海 ..."},
        // The login keeps ids: they show by their names, an id not known as it is.
        {R"(["11", {"provinceName": "上海"}])", " 北京 上海"},
        {R"([11, "100"])", " 北京 国考"},
        {R"(["44", "51", "65"])", " 广东 四川 ..."},
        {R"(["9999"])", " 9999"},
        {R"("北京")", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts::regionsText(fnd::json::parse(c.provinces)), c.shown) << c.provinces;
    EXPECT_EQ(Texts::regionsText(fnd::Value()), "");
}

// workExperienceToSend returns the (kind, years) pair to send, or nullopt, and sets
// choice.openSection. The loop copies each case, so that change is checked on the copy. A nonzero
// kind and year go unchanged and open the kind's section. A ticked third field sends (6, 0).
// Otherwise nothing goes and section 6 opens.
TEST_F(YVProfileFieldRulesTest, TheGrassRootsChoiceDecidesWhatIsSent) {
    struct Case {
        Rules::WorkChoice choice;
        std::optional<std::pair<int, int>> sent;
        int openSectionAfter;
    } cases[] = {
        {{2, 3, false}, std::pair{2, 3}, 2},  // a kind and a year
        {{2, 0, false}, std::nullopt, 6},     // a kind unfolded, no year
        {{2, 0, true}, std::pair{6, 0}, 6},   // no year, "无" ticked
        {{0, 0, false}, std::nullopt, 6},     // nothing
        {{6, 0, true}, std::pair{6, 0}, 6},   // "无" unfolded and ticked
        {{6, 2, false}, std::nullopt, 6},     // a stored "无" never ticked
    };
    for (auto c : cases) {
        auto sent = Rules::workExperienceToSend(c.choice);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(c.choice.openSection, c.openSectionAfter);
    }
}

}  // namespace
