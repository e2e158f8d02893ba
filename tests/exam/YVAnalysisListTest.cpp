// What the analysis pager pages: all questions or the wrong ones (an empty
// or missing mark counts as wrong), the place kept within the list shown
// after a switch or a first place past the end, and a question read again.
#include "exam/YVAnalysisList.h"

#include <gtest/gtest.h>

namespace {

YVXingCeDetailPtr question(int id, fnd::Value isRight) {
    fnd::Dictionary dictionary{{"questionId", std::to_string(id)}};
    if (!isRight.isNil()) dictionary.set("isRight", isRight);
    return YVXingCeDetail::withDict(fnd::Value(std::move(dictionary)));
}

// 1 right, 2 wrong, 3 unmarked, 4 right, 5 empty mark: the wrong ones are 2, 3 and 5.
std::vector<YVXingCeDetailPtr> fiveQuestions() {
    return {question(1, fnd::Value("1")), question(2, fnd::Value("0")), question(3, fnd::Value()),
            question(4, fnd::Value(1LL)), question(5, fnd::Value(""))};
}

std::vector<long long> idsOf(const std::vector<YVXingCeDetailPtr>& list) {
    std::vector<long long> ids;
    for (const auto& entry : list) ids.push_back(entry->questionId.integerValue());
    return ids;
}

TEST(YVAnalysisListTest, TheToggleShowsTheWrongOnesAndBackAllInOrder) {
    YVAnalysisList list;
    list.setData(fiveQuestions());
    EXPECT_TRUE(list.showsAll());
    list.toggle();
    EXPECT_FALSE(list.showsAll());
    EXPECT_EQ(idsOf(list.shown()), (std::vector<long long>{2, 3, 5}));
    list.toggle();
    EXPECT_EQ(idsOf(list.shown()), (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST(YVAnalysisListTest, ThePlaceStaysWithinTheListShown) {
    struct Case {
        long start;
        bool toggle;
        long place;
        long long questionId;
    } cases[] = {
        {0, false, 0, 1},  {4, false, 4, 5}, {9, false, 4, 5},
        {-2, false, 0, 1}, {4, true, 2, 5},  // the last of five: the wrong list has three
        {1, true, 1, 3},
    };
    for (const auto& c : cases) {
        YVAnalysisList list;
        list.setData(fiveQuestions());
        list.setCurrent(c.start);
        if (c.toggle) list.toggle();
        EXPECT_EQ(list.current(), c.place) << c.start << " " << c.toggle;
        ASSERT_TRUE(list.currentQuestion());
        EXPECT_EQ(list.currentQuestion()->questionId.integerValue(), c.questionId) << c.start << " " << c.toggle;
    }
    // Nothing wrong, or nothing at all: nothing to act on.
    YVAnalysisList allRight;
    allRight.setData({question(1, fnd::Value("1"))});
    allRight.toggle();
    EXPECT_TRUE(allRight.shown().empty());
    EXPECT_EQ(allRight.current(), 0);
    EXPECT_FALSE(allRight.currentQuestion());
    YVAnalysisList empty;
    empty.setData({});
    empty.setCurrent(3);
    EXPECT_FALSE(empty.currentQuestion());
    EXPECT_FALSE(empty.takeFresh(question(1, fnd::Value("1"))));
}

TEST(YVAnalysisListTest, AQuestionReadAgainBringsItsNoteAndFavouriteAndKeepsTheAnswer) {
    YVAnalysisList list;
    list.setData(fiveQuestions());
    list.toggle();
    auto fresh =
        YVXingCeDetail::withDict(fnd::Value(fnd::Dictionary{{"questionId", 3},
                                                            {"note", fnd::Dictionary{{"id", "7"}, {"note", "记一下"}}},
                                                            {"remember", fnd::Dictionary{{"id", "9"}}}}));
    auto matched = list.takeFresh(fresh);
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched, list.data()[2]);
    EXPECT_EQ(list.shown()[1], matched) << "the shown list holds the same record";
    EXPECT_TRUE(matched->remember->isFavourite());
    EXPECT_TRUE(matched->note1->hasNote());
    EXPECT_TRUE(matched->isRight.isNil()) << "the analysed answer stays";
    // An unknown question changes nothing and names the first question.
    EXPECT_EQ(list.takeFresh(question(99, fnd::Value("1"))), list.data()[0]);
}

}  // namespace
