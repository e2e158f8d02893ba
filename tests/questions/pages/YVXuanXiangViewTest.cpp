// The practice page: choosing, marking right and wrong, the reveal, the
// answer record handed to the screen, restoring a choice and the counter.
#include "questions/pages/YVXuanXiangView.h"

#include <gtest/gtest.h>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "questions/pages/DaTiControl.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

using qd::test::QuestionPageTest;
using qd::test::RecordingSink;
using S = YVOptionState;

class YVXuanXiangViewTest : public QuestionPageTest {
protected:
    // Each page gets its own 320x5000 frame inside the fixture's scroll view. The sink stands in
    // for the screen and receives the records, and pending is the list of earlier answers that
    // setValueForYVXuanXiangView restores from.
    std::shared_ptr<YVXuanXiangView> fill(const YVXingCeDetailPtr& question, fnd::Value pending = fnd::Value()) {
        auto page = std::make_shared<YVXuanXiangView>(ui::Rect{0, 0, 320, 5000});
        scroll->addSubview(page);
        page->xingceLianxiDetail = sink;
        page->datiArray = pending;
        page->setValueForYVXuanXiangView(question, scroll, 10, 2);
        return page;
    }

    // The tap goes through the row's control events, just like a touch. at() throws if the option
    // index does not exist.
    void tap(const YVXuanXiangView& page, std::size_t option) {
        page.optionRows().at(option)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    std::shared_ptr<ui::ScrollView> scroll = scrollView();
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

// One row per question shape: which options are tapped, what the last record
// holds and how the rows read once marked.
TEST_F(YVXuanXiangViewTest, MarkingAndTheRecordFollowTheOptionPositionsWhateverComesBeforeThem) {
    // In kinds, each O, R or Q letter becomes one option row, so marked has one state per option.
    // The other letters only shift the part positions.
    struct Case {
        const char* name;
        const char* kinds;
        const char* funcType;
        std::vector<std::size_t> taps;
        const char* userChoice;
        long long isRight;
        std::vector<S> marked;
    } cases[] = {
        {"single, right", "SORO", "2", {1}, "1", 1, {S::NotChosen, S::Right, S::NotChosen}},
        {"single, wrong", "SORO", "2", {2}, "2", 0, {S::NotChosen, S::Right, S::WrongPick}},
        {"single, a later tap replaces", "SORO", "2", {0, 1}, "1", 1, {S::NotChosen, S::Right, S::NotChosen}},
        {"material and two stems, wrong",
         "MSSOROO",
         "2",
         {3},
         "3",
         0,
         {S::NotChosen, S::Right, S::NotChosen, S::WrongPick}},
        {"material picture, right", "PSORO", "2", {1}, "1", 1, {S::NotChosen, S::Right, S::NotChosen}},
        {"multiple, partial counts as right",
         "SRORO",
         "3",
         {2, 0},
         "2|0",
         1,
         {S::Right, S::NotChosen, S::Right, S::NotChosen}},
        {"multiple, one wrong", "SRORO", "3", {0, 1}, "0|1", 0, {S::Right, S::WrongPick, S::Right, S::NotChosen}},
        {"multiple, chosen and taken back",
         "SRORO",
         "3",
         {3, 3},
         "",
         1,
         {S::Right, S::NotChosen, S::Right, S::NotChosen}},
        {"multiple with material", "MSROOR", "3", {3, 2}, "3|2", 0, {S::Right, S::NotChosen, S::WrongPick, S::Right}},
    };
    // In "material and two stems, wrong", tapping option 3 of MSSOROO writes "3", its position
    // among the options, not part index 6. In "multiple, partial counts as right", SRORO tapped 2
    // then 0 writes "2|0" in tap order, and a tap repeated on the same option takes it back,
    // leaving "".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records from the previous case are dropped, so records.back() belongs to this page.
        sink->records.clear();
        auto page = fill(question(c.kinds, c.funcType));
        for (std::size_t option : c.taps) tap(*page, option);
        // Single choice is marked 0.3 s after the tap.
        advance(0.3);
        // Multiple choice (funcType 3) is marked only from the analysis, so it is triggered here.
        if (page->analysisButton()) page->chakanJieXi();
        ASSERT_FALSE(sink->records.empty());
        const fnd::Value& record = sink->records.back();
        EXPECT_EQ(record["userChoice"], fnd::Value(c.userChoice));
        EXPECT_EQ(record["isRight"].integerValue(), c.isRight);
        // isRight must be a number, not a string such as "1".
        EXPECT_TRUE(record["isRight"].isNumber());
        EXPECT_EQ(record["questionId"], fnd::Value("7001"));
        EXPECT_EQ(record["categoryId"], fnd::Value("31"));
        // Five keys in all: questionId, categoryId, userChoice, isRight and doTime. No extra
        // fields leak into the record.
        EXPECT_EQ(record.count(), 5u);
        EXPECT_EQ(states(*page), c.marked);
        EXPECT_TRUE(page->isRevealed());
    }
}

// A kill in the 0.3 s between the tap and the marking must not lose the pick.
TEST_F(YVXuanXiangViewTest, ASingleChoiceIsRecordedAtTheTapAndMarkedThreeTenthsOfASecondLater) {
    auto page = fill(question("SOROO", "2"));
    tap(*page, 1);
    // Just after the tap, the pick is shown as Chosen with no right or wrong marks yet.
    EXPECT_EQ(states(*page), (std::vector<S>{S::NotChosen, S::Chosen, S::NotChosen, S::NotChosen}));
    ASSERT_EQ(sink->records.size(), 1u) << "the pick is handed over before the clock moves";
    EXPECT_EQ(sink->records[0]["userChoice"], fnd::Value("1"));
    EXPECT_FALSE(page->isRevealed());

    advance(0.3);
    EXPECT_TRUE(page->isRevealed());
    EXPECT_EQ(sink->records.size(), 1u) << "and only once";
    // After the reveal, every row ignores touches, so a single choice cannot be changed.
    for (const auto& row : page->optionRows()) EXPECT_FALSE(row->userInteractionEnabled);
    // The analysis stands below the options and the scroll view reaches its end.
    EXPECT_GT(page->jiexiHeight, 0);
    EXPECT_GT(page->yongshiHeight, 0);
    // The scroll view's content height is the sum of the five section heights, so it can reach the
    // analysis at the bottom.
    EXPECT_EQ(scroll->contentSize().height,
              page->timuHeight + page->xuanxiangHeight + page->bijiHeight + page->jiexiHeight + page->yongshiHeight);
}

TEST_F(YVXuanXiangViewTest, AMultipleChoiceIsRecordedAfterEveryTapAndMarkedOnlyOnTheAnalysisButton) {
    // Each tap hands over the whole choice so far, "2" and then "2|0", instead of only the latest
    // option.
    auto page = fill(question("SRORO", "3"));
    ASSERT_TRUE(page->analysisButton());
    tap(*page, 2);
    ASSERT_EQ(sink->records.size(), 1u);
    tap(*page, 0);
    ASSERT_EQ(sink->records.size(), 2u);
    advance(0.3);
    // The 0.3 s timer used for single choice adds nothing for multiple choice.
    ASSERT_EQ(sink->records.size(), 2u);
    EXPECT_EQ(sink->records[0]["userChoice"], fnd::Value("2"));
    EXPECT_EQ(sink->records[1]["userChoice"], fnd::Value("2|0"));
    EXPECT_FALSE(page->isRevealed());
    EXPECT_EQ(states(*page), (std::vector<S>{S::Chosen, S::NotChosen, S::Chosen, S::NotChosen}));

    // Pressing the button reveals the page and adds one more record, the third.
    page->analysisButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(page->isRevealed());
    EXPECT_EQ(sink->records.size(), 3u);
    // A second press shows the analysis once, not twice.
    double height = scroll->contentSize().height;
    page->chakanJieXi();
    EXPECT_EQ(scroll->contentSize().height, height);
}

TEST_F(YVXuanXiangViewTest, OnlyTypeThreeGetsTheAnalysisButton) {
    EXPECT_FALSE(fill(question("SORO", "2"))->analysisButton());
    EXPECT_FALSE(fill(question("SORO", "1"))->analysisButton());
    EXPECT_FALSE(fill(question("SORO", "0"))->analysisButton());
    EXPECT_TRUE(fill(question("SORO", "3"))->analysisButton());
}

TEST_F(YVXuanXiangViewTest, TheWrongQuestionBookAndAPageWithoutAScreenMarkButKeepNothing) {
    // When the sink says it is the wrong-question book, the page still marks the answer, but no
    // record is kept.
    sink->wrongBook = true;
    auto page = fill(question("SORO", "2"));
    tap(*page, 0);
    advance(0.3);
    EXPECT_TRUE(page->isRevealed());
    EXPECT_TRUE(sink->records.empty());

    // This page has no xingceLianxiDetail at all. Marking must still work; here option 2 of SORO
    // is a wrong pick.
    auto alone = std::make_shared<YVXuanXiangView>(ui::Rect{0, 0, 320, 5000});
    alone->setValueForYVXuanXiangView(question("SORO", "2"), scroll, 1, 0);
    alone->optionRows().at(2)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.3);
    EXPECT_EQ(states(*alone), (std::vector<S>{S::NotChosen, S::Right, S::WrongPick}));
}

// The pending record's choice is read by the same rule it was written with,
// so a material question restores the option that was chosen, not its neighbour.
TEST_F(YVXuanXiangViewTest, APendingAnswerIsRestoredMarkedWithTheAnalysisOpen) {
    // MSOROO with "3" must mark option 3 (part 5) as wrong, not the part at index 3. An empty
    // choice or "9", which names no option, leaves only the right option marked.
    struct Case {
        const char* kinds;
        const char* userChoice;
        std::vector<S> marked;
    } cases[] = {
        {"MSOROO", "3", {S::NotChosen, S::Right, S::NotChosen, S::WrongPick}},
        {"SOROO", "0", {S::WrongPick, S::Right, S::NotChosen, S::NotChosen}},
        {"SOROO", "", {S::NotChosen, S::Right, S::NotChosen, S::NotChosen}},
        {"SOROO", "9", {S::NotChosen, S::Right, S::NotChosen, S::NotChosen}},  // no such option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds + std::string(" ") + c.userChoice);
        // The clock moves before the page exists; a restored page must still report doTime "0",
        // not the seconds that passed.
        advance(5);
        // The list holds an unrelated question first. The page must pick the entry for 7001, given
        // here as a number although the record uses the string "7001".
        fnd::Value pending =
            fnd::Value::array({fnd::Dictionary{{"questionId", 9}, {"userChoice", "1"}},
                               fnd::Dictionary{{"questionId", 7001}, {"userChoice", c.userChoice}, {"isRight", 0}}});
        auto page = fill(question(c.kinds, "2"), pending);
        EXPECT_TRUE(page->isRevealed());
        EXPECT_EQ(states(*page), c.marked);
        EXPECT_EQ(page->detail->doTime, fnd::Value("0"));
    }
}

TEST_F(YVXuanXiangViewTest, TheCounterCountsSecondsAndStopsWhenThePageGoesAway) {
    auto page = fill(question("SORO", "2"));
    advance(3);
    // miao() counts whole seconds since the page was filled.
    EXPECT_EQ(page->miao(), 3);
    tap(*page, 1);
    // The record handed over at the tap already carries the seconds counted so far.
    EXPECT_EQ(sink->records.back()["doTime"].integerValue(), 3);
    advance(0.3);
    // Once the page is marked, the detail keeps the same seconds as text.
    EXPECT_EQ(page->detail->doTime, fnd::Value("3"));
    EXPECT_EQ(sink->records.back()["doTime"].integerValue(), 3);

    // A weak reference lets the test see the counter after the page is gone without keeping it
    // alive.
    std::weak_ptr<fnd::SecondCounter> counter = page->counter;
    ASSERT_TRUE(counter.lock()->isRunning());
    page->removeFromSuperview();
    page.reset();
    // Nothing counts for the page any more.
    EXPECT_TRUE(counter.expired() || !counter.lock()->isRunning());
    // Moving the clock afterwards would run any tick still aimed at the destroyed page.
    advance(2);
}

// The screen rebuilds its pages when a question is read again (a note or
// favourite saved); a choice made just before must still reach the run.
TEST_F(YVXuanXiangViewTest, APageGoingAwayRightAfterATapHasHandedTheChoiceOverOnce) {
    auto page = fill(question("SOROO", "2"));
    tap(*page, 2);
    // The page is removed and dropped before the 0.3 s marking delay has passed.
    page->removeFromSuperview();
    page.reset();
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_EQ(sink->records[0]["userChoice"], fnd::Value("2"));
    // The delay passes after the page is gone; no second record may arrive.
    advance(0.5);
    EXPECT_EQ(sink->records.size(), 1u) << "and only once";

    auto handedOver = fill(question("SOROO", "2"));
    // This pick goes out on time, before the page is dropped, so the drop must not repeat it.
    tap(*handedOver, 0);
    advance(0.3);
    handedOver->removeFromSuperview();
    handedOver.reset();
    EXPECT_EQ(sink->records.size(), 2u) << "a page whose record went on time hands nothing over again";
}

TEST_F(YVXuanXiangViewTest, TheRowsStackAsTheirTextsNeedAndPictureOptionsTakeTheirFixedHeight) {
    // SORQ has three options, O, R and Q, the last one a picture.
    auto page = fill(question("SORQ", "2"));
    const auto& rows = page->optionRows();
    ASSERT_EQ(rows.size(), 3u);
    // The first option row starts right below the stem, at timuHeight.
    EXPECT_EQ(onPage(*rows[0], page).minY(), page->timuHeight);
    double h = rows[0]->timuLabel->frame().size.height;
    // A text row is 12 taller than its label.
    EXPECT_EQ(rows[0]->frame().size.height, h + 12);
    // The next row starts h + 25 below the first, which leaves 13 between rows.
    EXPECT_EQ(onPage(*rows[1], page).minY(), page->timuHeight + h + 25);
    EXPECT_TRUE(rows[0]->egoImgBtn->isHidden());
    EXPECT_FALSE(rows[2]->egoImgBtn->isHidden());
    // A picture row is 152 high, whatever its text.
    EXPECT_EQ(rows[2]->frame().size.height, 152);
    EXPECT_EQ(rows[2]->egoImgBtn->imageURL(), pictureURL('Q', 104));
    // Two text rows of h + 25 each, and the picture row's 152 plus its 13 gap, which makes 165.
    EXPECT_EQ(page->xuanxiangHeight, 2 * (h + 25) + 165);
    // Rows are lettered by option position, so the third option reads "C".
    EXPECT_EQ(rows[2]->tihaoLabel->text(), "C");
}

}  // namespace
