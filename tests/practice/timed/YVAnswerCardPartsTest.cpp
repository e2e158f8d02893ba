// The parts of a paper's answer card: ranges clamped to the questions there
// are, and the answered count read from the saved-paper store.
#include "practice/timed/YVAnswerCardParts.h"

#include <gtest/gtest.h>

#include "questions/pages/YVSavedAnswers.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Part = YVAnswerCardParts::Part;

class YVAnswerCardPartsTest : public qd::test::PlatformTest {
protected:
    // Begin and end pass through as given, so cases can feed integers or text; the fixed category
    // name is what the many-parts test checks.
    static fnd::Value part(fnd::Value begin, fnd::Value end, const char* name = "第一部分") {
        return fnd::Value(
            fnd::Dictionary{{"beginNo", begin}, {"endNo", end}, {"partName", name}, {"categoryName", "常识判断"}});
    }

    // Question n carries id 5000+n, so the counting test can place the saved ids 5002, 5007 and
    // 5011 in particular parts.
    static std::vector<YVXingCeDetailPtr> questions(int count) {
        std::vector<YVXingCeDetailPtr> list;
        for (int i = 1; i <= count; ++i)
            list.push_back(YVXingCeDetail::withDict(fnd::Value(fnd::Dictionary{{"questionId", 5000 + i}})));
        return list;
    }
};

// Each case turns a one-based begin and end into a zero-based first index and a count cut to the
// paper: 31..50 on 40 questions gives first 30 and count 10, since only 31..40 exist.
TEST_F(YVAnswerCardPartsTest, RangesAreClampedToTheQuestionsThereAre) {
    struct Case {
        const char* name;
        fnd::Value entry;
        long questionCount;
        long first;
        long count;
    } cases[] = {
        {"inside", part(11, 20), 40, 10, 10},
        {"numbers as text", part("1", "10"), 40, 0, 10},
        {"one question", part(40, 40), 40, 39, 1},
        {"ends past the paper", part(31, 50), 40, 30, 10},
        {"starts before the paper", part(-5, 5), 40, 0, 5},
        {"wholly past the paper", part(41, 60), 40, 40, 0},
        {"ends before it begins", part(20, 11), 40, 19, 0},
        {"empty paper", part(1, 10), 0, 0, 0},
        {"no numbers", fnd::Value(fnd::Dictionary{{"partName", "其他"}}), 40, 0, 0},
        {"no dictionary", fnd::Value("第一部分"), 40, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parts = YVAnswerCardParts::partsOf(fnd::Value::array({c.entry}), c.questionCount);
        // Even an entry with no numbers, or one that is no dictionary, still yields exactly one
        // part, with a count of 0.
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].first, c.first);
        EXPECT_EQ(parts[0].count, c.count);
        // Whatever the entry, the part never reaches past the last question.
        EXPECT_LE(parts[0].first + parts[0].count, c.questionCount);
    }
}

TEST_F(YVAnswerCardPartsTest, EveryPartIsKeptWithItsNamesHoweverMany) {
    fnd::Array entries;
    // Part i covers only question i+1, so the last of 120 parts starts at index 119 with one
    // question.
    for (int i = 0; i < 120; ++i) entries.push_back(part(i + 1, i + 1, "部分"));
    auto parts = YVAnswerCardParts::partsOf(fnd::Value(entries), 120);
    ASSERT_EQ(parts.size(), 120u);
    EXPECT_EQ(parts[119].first, 119);
    EXPECT_EQ(parts[119].count, 1);
    EXPECT_EQ(parts[0].partName, "部分");
    EXPECT_EQ(parts[0].categoryName, "常识判断");
    // A value that is not an array yields no parts at all.
    EXPECT_TRUE(YVAnswerCardParts::partsOf(fnd::Value(), 10).empty());
}

TEST_F(YVAnswerCardPartsTest, AnsweredCountsOnlyThePartsQuestionsSavedUnderTheSubject) {
    auto data = questions(12);
    // The subject is written once as text "31" and once as integer 31, yet both land under one
    // key; an empty userChoice still counts as answered, as the expected set shows.
    YVSavedAnswers::write(fnd::Value("31"), fnd::Value(fnd::Dictionary{{"questionId", "5002"}, {"userChoice", ""}}));
    YVSavedAnswers::write(fnd::Value(31), fnd::Value(fnd::Dictionary{{"questionId", 5007}, {"userChoice", "1"}}));
    YVSavedAnswers::write(fnd::Value(31), fnd::Value(fnd::Dictionary{{"questionId", 5011}, {"userChoice", "0"}}));
    // The same question under another unfinished paper does not count here.
    YVSavedAnswers::write(fnd::Value(32), fnd::Value(fnd::Dictionary{{"questionId", 5003}, {"userChoice", "0"}}));

    auto answered = YVSavedAnswers::answeredQuestionIds(fnd::Value("31"));
    EXPECT_EQ(answered, (std::set<long long>{5002, 5007, 5011}));
    // The third part is clamped from 11..30 to 11..12, so the parts hold 5002, 5007 and 5011 once
    // each.
    auto parts = YVAnswerCardParts::partsOf(fnd::Value::array({part(1, 5), part(6, 10), part(11, 30)}), 12);
    EXPECT_EQ(YVAnswerCardParts::answeredIn(parts[0], data, answered), 1);
    EXPECT_EQ(YVAnswerCardParts::answeredIn(parts[1], data, answered), 1);
    EXPECT_EQ(YVAnswerCardParts::answeredIn(parts[2], data, answered), 1);
    // A list shorter than the part's range is read only as far as it goes.
    EXPECT_EQ(YVAnswerCardParts::answeredIn(parts[2], questions(10), answered), 0);
}

}  // namespace
