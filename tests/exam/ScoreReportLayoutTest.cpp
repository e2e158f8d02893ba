// The table of the score reports: sections with and without parts, grid
// rows and heights, the tile a number stands on, the fold flags, the part
// headers' counts, and histories that do not cover the parts.
#include "exam/reports/YVScoreReportLayout.h"

#include <gtest/gtest.h>

#include "questions/grid/YVAnswerGrid.h"

namespace {

using Kind = YVScoreReportLayout::Kind;
using Mark = YVScoreReportLayout::Mark;

// Builds the parts array for setParts, one dictionary per range, in order. beginNo goes in as a
// number and endNo as a string, so every part carries both value kinds. n counts from 1 and gives
// the part its name, so the third range is named "第3部分".
fnd::Value partsOf(std::initializer_list<std::pair<long, long>> ranges) {
    fnd::Array parts;
    int n = 0;
    for (auto [begin, end] : ranges) {
        ++n;
        parts.push_back(fnd::Dictionary{{"beginNo", begin},
                                        {"endNo", std::to_string(end)},
                                        {"partName", "第" + std::to_string(n) + "部分"},
                                        {"categoryName", "常识判断"}});
    }
    return fnd::Value(parts);
}

// Questions numbered from 1 whose isRight values are given in order.
std::vector<YVXingCeDetailPtr> history(const std::vector<fnd::Value>& isRight) {
    std::vector<YVXingCeDetailPtr> questions;
    for (const auto& value : isRight) {
        auto question = std::make_shared<YVXingCeDetail>();
        question->isRight = value;
        questions.push_back(question);
    }
    return questions;
}

// Every question gets the string "1". The header test further down shows that the layout counts
// this form as right.
std::vector<YVXingCeDetailPtr> allRight(long count) {
    return history(std::vector<fnd::Value>(static_cast<std::size_t>(count), fnd::Value("1")));
}

// With an empty parts array there is only the summary section. rowsIn(0, 4) is still 1, so the
// second argument does not add rows to the summary.
TEST(ScoreReportLayoutTest, SectionsAreTheSummaryAloneOrPartsBetweenSummaryAdviceAndExamPoints) {
    YVScoreReportLayout layout;
    layout.setParts(fnd::Value(fnd::Array{}));
    EXPECT_EQ(layout.numberOfSections(), 1);
    EXPECT_EQ(layout.rowsIn(0, 4), 1);

    // Three parts give 6 sections, that is parts + 3: the summary, the three parts, then advice
    // and exam points. The second argument of rowsIn is the exam-point count: advice keeps 1 row,
    // while exam points give one row per point (7 for 7).
    layout.setParts(partsOf({{1, 10}, {11, 22}, {23, 45}}));
    ASSERT_EQ(layout.numberOfSections(), 6);
    const Kind kinds[] = {Kind::Summary, Kind::Part, Kind::Part, Kind::Part, Kind::Advice, Kind::ExamPoints};
    for (long s = 0; s < 6; ++s) EXPECT_EQ(layout.kindOf(s), kinds[s]) << s;
    EXPECT_EQ(layout.rowsIn(4, 7), 1);
    EXPECT_EQ(layout.rowsIn(5, 7), 7) << "one row per exam point";
    // partAt is set only for sections 1 to 3, so only part headers are 44 high and every other
    // header is 0.
    for (long s = 0; s < 6; ++s) EXPECT_EQ(layout.headerHeight(s), layout.partAt(s) ? 44 : 0) << s;
}

TEST(ScoreReportLayoutTest, GridsHoldFiveTilesARowAndOpenAtTheQuestionsIndex) {
    struct Case {
        long count;
        long rows;
        double height;
    };
    // Rows are count / 5 rounded up, and the height is rows × kTile. 10 gives 2 rows and 128, so a
    // tile is 64. 23 gives 5 rows and 320. 0 gives no rows and a height of 0.
    const Case cases[] = {{10, 2, 128}, {12, 3, 192}, {23, 5, 320}, {20, 4, 256}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(YVAnswerGrid::heightFor(c.count), c.height) << c.count;
        EXPECT_EQ(YVAnswerGrid::heightFor(c.count), c.rows * YVAnswerGrid::kTile) << c.count;
    }

    YVScoreReportLayout layout;
    // Section 2 is the second part, covering questions 31 to 42, which is 12 tiles. Tile k is
    // question 31 + k, placed at row k / 5 and column k % 5. Tile 10 is question 41 at row 2,
    // column 0, which is y = 128.
    layout.setParts(partsOf({{1, 30}, {31, 42}}));
    layout.setQuestions(allRight(42));
    auto tiles = layout.tilesOf(2);
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(tiles[10].number, 41);
    EXPECT_EQ(tiles[10].frame, (ui::Rect{0, 128, 64, 64})) << "tiles 11 and 12 of the part start the third row";
    EXPECT_EQ(tiles[11].frame, (ui::Rect{64, 128, 64, 64}));
    EXPECT_EQ(tiles[6].number, 37) << "its tag opens the pager at index 36";

    // Under Rule::Test all 42 questions share one grid. Index 22 falls at row 4 (y = 256) and
    // column 2 (x = 128).
    auto test = layout.allTiles(YVScoreReportLayout::Rule::Test);
    ASSERT_EQ(test.size(), 42u);
    EXPECT_EQ(test[22].frame, (ui::Rect{128, 256, 64, 64}));
}

// Both parts start folded, so each has 0 rows. Opening part 2, questions 6 to 10 (five tiles),
// gives one row. Sections 0 and 3 are the summary and the advice: toggling them touches no fold
// flag and leaves 2 + 3 = 5 sections.
TEST(ScoreReportLayoutTest, PartsStartFoldedAndAHeaderTapTogglesOnlyItsOwn) {
    YVScoreReportLayout layout;
    layout.setParts(partsOf({{1, 5}, {6, 10}}));
    EXPECT_EQ(layout.rowsIn(1, 0) + layout.rowsIn(2, 0), 0);
    layout.toggle(2);
    EXPECT_FALSE(layout.isOpen(1));
    EXPECT_TRUE(layout.isOpen(2));
    EXPECT_EQ(layout.rowsIn(2, 0), 1);
    layout.toggle(2);
    EXPECT_FALSE(layout.isOpen(2));
    layout.toggle(0);
    layout.toggle(3);
    EXPECT_EQ(layout.numberOfSections(), 5) << "a tap on no part changes nothing";
}

// 150 one-question parts give 153 sections, and section 151 is the advice. Opening 120 and 150
// leaves 99 folded, so each flag is kept per section even beyond 99.
TEST(ScoreReportLayoutTest, MoreThanNinetyNinePartsFoldEachOnItsOwn) {
    fnd::Array parts;
    for (long n = 1; n <= 150; ++n) parts.push_back(fnd::Dictionary{{"beginNo", n}, {"endNo", n}});
    YVScoreReportLayout layout;
    layout.setParts(fnd::Value(parts));
    ASSERT_EQ(layout.numberOfSections(), 153);
    layout.toggle(120);
    layout.toggle(150);
    EXPECT_TRUE(layout.isOpen(120));
    EXPECT_TRUE(layout.isOpen(150));
    EXPECT_FALSE(layout.isOpen(99));
    EXPECT_EQ(layout.kindOf(151), Kind::Advice);
}

// Part 1 covers questions 1 to 4: only question 1 ("1") is right, since "0", "" and "Y" are not,
// so the header reads 1/4. Part 2 covers 5 to 8: the integer 1 and the string "1" both count,
// which gives 2/4. Questions 7 and 8 lie past the six-entry history, so their tiles stay Unmarked.
TEST(ScoreReportLayoutTest, HeadersCountRightAnswersAndAShortHistoryLeavesTilesUnmarked) {
    YVScoreReportLayout layout;
    layout.setParts(partsOf({{1, 4}, {5, 8}}));
    // Question 2 wrong, 3 with an empty mark, 4 "Y" (not the integer 1), then the history ends at 6.
    layout.setQuestions(
        history({fnd::Value("1"), fnd::Value("0"), fnd::Value(""), fnd::Value("Y"), fnd::Value(1LL), fnd::Value("1")}));
    EXPECT_EQ(layout.headerText(1), "第1部分 常识判断 (1/4)");
    EXPECT_EQ(layout.headerText(2), "第2部分 常识判断 (2/4)");
    auto tiles = layout.tilesOf(2);
    ASSERT_EQ(tiles.size(), 4u);
    const Mark marks[] = {Mark::Right, Mark::Right, Mark::Unmarked, Mark::Unmarked};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(tiles[k].mark, marks[k]) << tiles[k].number;

    // A test reads the mark as a Boolean: "Y" is right there.
    auto test = layout.allTiles(YVScoreReportLayout::Rule::Test);
    // test[3] is question 4 ("Y") and counts as right. test[2] is question 3, whose mark is the
    // empty string, and counts as wrong.
    EXPECT_EQ(test[3].mark, Mark::Right);
    EXPECT_EQ(test[2].mark, Mark::Wrong);

    // With an empty history every part counts 0 right, but the total still comes from the range: 4
    // questions.
    layout.setQuestions({});
    EXPECT_EQ(layout.headerText(1), "第1部分 常识判断 (0/4)") << "no history at all";
}

TEST(ScoreReportLayoutTest, ABackwardPartHasNoQuestions) {
    YVScoreReportLayout layout;
    // A part whose beginNo (10) is past its endNo (3) yields no tiles and a total of 0.
    layout.setParts(partsOf({{10, 3}}));
    EXPECT_TRUE(layout.tilesOf(1).empty());
    EXPECT_EQ(layout.headerText(1), "第1部分 常识判断 (0/0)");
}

// Empty advice text gives a height of 0 whatever the second argument is. The non-empty case pins
// the measured height at 74.
TEST(ScoreReportLayoutTest, AdviceTakesItsTextsHeightAndNothingWithoutIt) {
    EXPECT_EQ(YVScoreReportLayout::adviceHeight("", 40), 0);
    EXPECT_EQ(YVScoreReportLayout::adviceHeight("多做真题", 19), 74);
}

}  // namespace
