// The sideways question pager: pages stand upright at the screen's left edge,
// a swipe moves one page and settles there, a row filled again never keeps
// an old page, and a pager without pages settles on nothing.
#include "questions/pages/YVQuestionPager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "tests/platform/ui/ScrollTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::Finger;

class Owner : public YVQuestionPagerOwner {
public:
    // The page count that numberOfPagesInQuestionPager reports; show() sets it before each reload.
    long count = 0;
    // Every index the pager asks to fill, in order. A row filled again after scrolling away or
    // reloading appears here again, so the tests can count refills.
    std::vector<long> filled;
    // Indexes passed to didSettleOnPage. The tests expect entries only after a finger gesture,
    // never after scrollToPage.
    std::vector<long> settled;
    int dragsBegun = 0;

    long numberOfPagesInQuestionPager(YVQuestionPager&) override { return count; }
    void questionPager_fillPage(YVQuestionPager&, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override {
        filled.push_back(index);
        // One 320x40 label per fill, so a page's scroll view should hold exactly one subview; a
        // second one would show that old content was left behind.
        auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, 320, 40});
        // The text is built from index + 1, so page 0 reads "第1题".
        label->setText("第" + std::to_string(index + 1) + "题");
        scrollView->addSubview(label);
    }
    void questionPager_didSettleOnPage(YVQuestionPager&, long index) override { settled.push_back(index); }
    // Counts drags begun; the swipe test expects one per case.
    void questionPagerWillBeginDragging(YVQuestionPager&) override { ++dragsBegun; }
};

class YVQuestionPagerTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The root view stands for the screen. Rects are converted into it, and Finger gestures
        // are sent to it.
        root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
        // The second argument, 454, comes back as the height of a page's scroll view in the first
        // test.
        pager = YVQuestionPager::make({0, 0, 320, 518}, 454);
        pager->setOwner(owner);
        // The pager's table must be in the root's hierarchy, or the gestures sent to root would
        // not reach it.
        root->addSubview(pager->table());
    }

    void show(long count) {
        owner->count = count;
        // Reloading and then laying out at once fills the visible row before any assertion runs.
        pager->reloadData();
        pager->table()->layoutIfNeeded();
    }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<YVQuestionPager> pager;
};

TEST_F(YVQuestionPagerTest, APageStandsUprightAtTheLeftEdgeAndHoldsOnlyItsOwnContent) {
    show(12);
    // A 320-wide pager shows one page at a time, so only page 0 is filled at first.
    EXPECT_EQ(owner->filled, (std::vector<long>{0}));
    auto scroll = pager->scrollViewOfPage(0);
    ASSERT_TRUE(scroll);
    // At the left edge means the page's bounds, converted into root coordinates, begin at x 0 and
    // y 0 with the full 320 width.
    EXPECT_EQ(scroll->convertRectToView(scroll->bounds(), root), (ui::Rect{0, 0, 320, 454}));
    ASSERT_EQ(scroll->subviews().size(), 1u);
    EXPECT_EQ(scroll->subviews()[0]->visibleText(), "第1题");

    // Away and back: the row is filled again from nothing, never on top of the old page.
    pager->scrollToPage(7, false);
    EXPECT_EQ(pager->currentPage(), 7);
    // A page that is off screen has no scroll view, so scrollViewOfPage returns nothing for page 0
    // once page 7 is shown.
    EXPECT_FALSE(pager->scrollViewOfPage(0));
    pager->scrollToPage(0, false);
    auto again = pager->scrollViewOfPage(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->subviews().size(), 1u);
    // The scroll view's superview still has one child, so the reused row did not get a second
    // scroll view stacked on the first.
    EXPECT_EQ(again->superview()->subviews().size(), 1u);
    pager->reloadData();
    pager->table()->layoutIfNeeded();
    EXPECT_EQ(pager->scrollViewOfPage(0)->superview()->subviews().size(), 1u);
    // Traced: page 0 on show, 7 after the jump, 0 on the way back, and 0 again after the reload.
    EXPECT_EQ(owner->filled, (std::vector<long>{0, 7, 0, 0}));
    // Scrolling by code settles nothing.
    EXPECT_TRUE(owner->settled.empty());
}

TEST_F(YVQuestionPagerTest, ASwipeMovesOnePageAndSettlesWhereItComesToRest) {
    show(12);
    // The cases run one after another on the same pager, so each starts on the page where the
    // previous one came to rest.
    struct Case {
        const char* name;
        bool flick;  // a flick decelerates into place; a slow drag settles on lifting
        ui::Point from, to;
        long page;
    } cases[] = {
        {"flick to the next page", true, {250, 300}, {180, 300}, 1},
        {"flick on", true, {250, 300}, {180, 300}, 2},
        {"slow drag back past half", false, {60, 300}, {250, 300}, 1},
        {"slow drag forward short of half", false, {250, 300}, {200, 300}, 1},
    };
    // Case 2 flicks from page 1 to 2. Case 3 drags right by 190 px, more than half of 320, and
    // goes back to 1. Case 4 drags left by only 50 px, stays on 1 and still reports settling
    // there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each case expects exactly one settle.
        owner->settled.clear();
        if (c.flick) Finger(root).flick(c.from, c.to);
        else Finger(root).slowDrag(c.from, c.to);
        // Two seconds lets the deceleration or snap-back finish before the settle is checked.
        advance(2);
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_EQ(owner->settled, (std::vector<long>{c.page}));
    }
    EXPECT_EQ(owner->dragsBegun, 4);
}

TEST_F(YVQuestionPagerTest, PositionsOutsideThePagesAreHeldOrIgnored) {
    show(3);
    // Page 5 does not exist among 3 pages, so the call is ignored and the pager stays on page 0.
    pager->scrollToPage(5, false);  // no such page
    EXPECT_EQ(pager->currentPage(), 0);
    pager->scrollToPage(2, false);
    EXPECT_EQ(pager->currentPage(), 2);
    // Reloading with no pages while page 2 is shown takes currentPage back to 0.
    show(0);
    EXPECT_EQ(pager->currentPage(), 0);
    Finger(root).slowDrag({250, 300}, {100, 300});
    advance(2);
    // With no pages, a drag that would cross half a page settles nothing.
    EXPECT_TRUE(owner->settled.empty());
}

}  // namespace
