// The first-run guide from its nib: pages placed by the scroll offset alone,
// the start button's blink on the manual clock (paused while the person
// drags), and when the guide is due.
#include <gtest/gtest.h>

#include "core/UQTimer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/support/TestEnvironment.h"

namespace {

class GuidePagesTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The guide comes from its nib. createScroll then builds the scroll view that the outlet
        // bgScrollView points to weakly.
        guide = YVYinDaoTuView::loadMainNib();
        ASSERT_TRUE(guide);
        guide->createScroll();
        scroll = guide->bgScrollView.lock();
        ASSERT_TRUE(scroll);
    }
    void TearDown() override {
        guide.reset();
        // Stops any timer still registered, so the blink cannot fire into the next test.
        UQTimer::allTimerStop();
        PlatformTest::TearDown();
    }
    void scrollTo(double y) { scroll->setContentOffset({0, y}); }
    std::shared_ptr<ui::ImageView> picture(int page) const {
        const std::weak_ptr<ui::ImageView>* all[] = {&guide->img1, &guide->img2, &guide->img3,
                                                     &guide->img4, &guide->img5, &guide->img6};
        // Pages are numbered 1 to 6, and page - 1 indexes the outlet array.
        return all[page - 1]->lock();
    }
    std::shared_ptr<ui::Label> caption(int page) const {
        const std::weak_ptr<ui::Label>* all[] = {&guide->label1, &guide->label2, &guide->label3,
                                                 &guide->label4, &guide->label5, &guide->label6};
        return all[page - 1]->lock();
    }
    // This is W in the placements: captions of odd pages are measured from the screen's right
    // edge.
    double width() const { return ui::Screen::mainScreen().bounds().width(); }

    std::shared_ptr<YVYinDaoTuView> guide;
    std::shared_ptr<ui::ScrollView> scroll;
};

TEST_F(GuidePagesTest, TheScrollingHeightIsFixedAndThePagesStartHidden) {
    // The content is 1710 points tall whatever the screen width.
    EXPECT_EQ(scroll->contentSize(), (ui::Size{width(), 1710}));
    for (int page = 1; page <= 6; ++page) {
        EXPECT_TRUE(picture(page)->isHidden()) << page;
        EXPECT_TRUE(caption(page)->isHidden()) << page;
    }
}

// One page's expected layout at one scroll offset.
struct Placement {
    const char* name;
    double offset;
    int page;
    double side;          // the picture's side
    double captionFromW;  // caption x as W minus this (pages from the right) …
    double captionX;      // … or as this (pages from the left)
    bool shown;
};

class GuidePlacementTest : public GuidePagesTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(GuidePlacementTest, PlacesThePageForTheOffset) {
    const Placement& c = GetParam();
    scrollTo(c.offset);
    auto image = picture(c.page);
    auto label = caption(c.page);
    EXPECT_NEAR(image->bounds().width(), c.side, 1e-4);
    EXPECT_NEAR(image->bounds().height(), c.side, 1e-4);
    // Odd pages take x from the right edge, even ones from the left.
    double x = c.page % 2 ? width() - c.captionFromW : c.captionX;
    EXPECT_NEAR(label->frame().origin.x, x, 1e-4);
    EXPECT_EQ(label->frame().width(), 72);
    EXPECT_EQ(image->isHidden(), !c.shown);
    EXPECT_EQ(label->isHidden(), !c.shown);
}

// Page 1 grows one point of side per point of scroll past 330 and is full at 402. Over those 72
// points its caption moves in from W by 112, so at 366 the side is 36 and x is W - 56. An even
// page's caption starts at -72 and travels 118 to 46; page 6 half way gives -72 + 59 = -13.
INSTANTIATE_TEST_SUITE_P(Offsets, GuidePlacementTest,
                         ::testing::Values(Placement{"AtItsStartNothingShows", 330, 1, 0, 0, 0, false},
                                           Placement{"OnePointPastItGrowsOneSeventySecond", 331, 1, 1, 112.0 / 72, 0,
                                                     true},
                                           Placement{"HalfWay", 366, 1, 36, 56, 0, true},
                                           Placement{"NextPageStillOff", 366, 2, 0, 0, -72, false},
                                           Placement{"FullFromItsEnd", 402, 1, 72, 112, 0, true},
                                           Placement{"FarBeyondStaysFull", 1000, 1, 72, 112, 0, true},
                                           Placement{"LeftPageFull", 500, 2, 72, 0, 46, true},
                                           Placement{"ThirdPageNotYet", 500, 3, 0, 0, 0, false},
                                           Placement{"LastPageHalfWay", 806, 6, 36, 0, -13, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidePagesTest, PicturesKeepTheirCentresAndScrollingBackShrinksButDoesNotHide) {
    scrollTo(1100);
    // At 1100 every page is fully grown, so these centres and frames are their final places.
    EXPECT_EQ(picture(1)->center(), (ui::Point{81, 623}));
    EXPECT_EQ(picture(6)->center(), (ui::Point{244, 1075}));
    EXPECT_EQ(caption(4)->frame(), (ui::Rect{46, 858, 72, 72}));
    // Scrolling back shrinks every page to nothing and returns each caption to its start. The
    // pages are not hidden again, because being hidden belongs only to the start state.
    scrollTo(0);
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(picture(page)->bounds().size, (ui::Size{0, 0})) << page;
        EXPECT_EQ(caption(page)->frame().origin.x, page % 2 ? width() : -72) << page;
        EXPECT_FALSE(picture(page)->isHidden()) << page;
        EXPECT_FALSE(caption(page)->isHidden()) << page;
    }
}

TEST_F(GuidePagesTest, TheStartButtonBlinksEveryFifthOfASecondExceptWhileDragging) {
    auto start = guide->startBtn.lock();
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->isSelected());
    // The blink ticks every 0.2 s: not yet at 0.19, selected at 0.21, and off again at 0.41.
    advance(0.19);
    EXPECT_FALSE(start->isSelected());
    advance(0.02);
    EXPECT_TRUE(start->isSelected());
    advance(0.2);
    EXPECT_FALSE(start->isSelected());

    // Timers do not fire while the run loop is in the tracking mode used during a drag.
    fnd::RunLoop::main().pushMode(fnd::RunLoopMode::Tracking);
    advance(1.0);
    EXPECT_FALSE(start->isSelected()) << "held while the person drags";
    fnd::RunLoop::main().popMode();
    // Once the mode is popped, the overdue ticks fire as one toggle rather than five, so the
    // button ends up selected.
    advance(0.001);
    EXPECT_TRUE(start->isSelected()) << "the missed ticks collapse into one";
}

TEST_F(GuidePagesTest, TheBlinkStopsWithTheGuide) {
    // The one registered timer is the start button's blink.
    EXPECT_EQ(UQTimer::timerMapCount(), 1u);
    std::weak_ptr<YVYinDaoTuView> gone = guide;
    guide.reset();
    // Both of the fixture's strong references go, so nothing but the timer could keep the guide
    // alive.
    scroll.reset();
    EXPECT_TRUE(gone.expired()) << "the running timer does not keep the guide";
    EXPECT_EQ(UQTimer::timerMapCount(), 0u);
}

TEST_F(GuidePagesTest, OwnersThatKnowTheGuideByNameReachItsButtons) {
    // Looked up by name through performSelector, the way owners that know the guide only by name
    // reach these buttons.
    EXPECT_EQ(ui::performSelector(*guide, "loginBtn").objectAs<ui::Button>(), guide->loginBtn.lock());
    EXPECT_EQ(ui::performSelector(*guide, "registBtn").objectAs<ui::Button>(), guide->registBtn.lock());
    ASSERT_TRUE(guide->loginBtn.lock());
    ASSERT_TRUE(guide->registBtn.lock());
}

// When the guide is due, from what the user defaults hold.
struct DueCase {
    const char* name;
    fnd::Value isFirst;
    fnd::Value seen;
    fnd::Value folderChoiceBefore;  // "ISEnableChooseCollectField" as stored before
    bool due;
    fnd::Value folderChoiceAfter;  // and after beginIfDue
};

class FirstRunGuideTest : public qd::test::PlatformTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(FirstRunGuideTest, DecidesFromTheFirstRunKeyAndTheMarker) {
    const DueCase& c = GetParam();
    auto& defaults = fnd::UserDefaults::standard();
    // Any of these values may be nil, which stands for a key never written.
    defaults.setObject(c.isFirst, "isFirst");
    defaults.setObject(c.seen, "guideSeen");
    defaults.setObject(c.folderChoiceBefore, "ISEnableChooseCollectField");
    // isDue only reads. beginIfDue gives the same answer and also writes the folder-choice key.
    EXPECT_EQ(YVFirstRunGuide::isDue(), c.due);
    EXPECT_EQ(YVFirstRunGuide::beginIfDue(), c.due);
    // A first run with no stored choice gets "1"; an existing choice is left as it was.
    EXPECT_EQ(defaults.objectForKey("ISEnableChooseCollectField"), c.folderChoiceAfter);

    // After finish the guide is not due in this process. The reset below checks that it stays so
    // when the defaults are read back.
    YVFirstRunGuide::finish();
    EXPECT_FALSE(YVFirstRunGuide::isDue());
    fnd::UserDefaults::resetStandard();  // what a new process reads from the file
    // finish stores this value under isFirst.
    EXPECT_EQ(fnd::UserDefaults::standard().objectForKey("isFirst"), fnd::Value(fnd::Dictionary{{"11", "11"}}));
    EXPECT_FALSE(YVFirstRunGuide::isDue());
}

// An isFirst value on its own still leaves the guide due. Only the guideSeen marker as well turns
// it off.
INSTANTIATE_TEST_SUITE_P(
    Installations, FirstRunGuideTest,
    ::testing::Values(DueCase{"FirstRun", fnd::Value(), fnd::Value(), fnd::Value(), true, fnd::Value("1")},
                      // The candidate switched it off in the settings while the guide was due.
                      DueCase{"FirstRunAfterAChoice", fnd::Value(), fnd::Value(), fnd::Value("0"), true,
                              fnd::Value("0")},
                      DueCase{"RecordedByABuildWithoutTheGuide", fnd::Value(fnd::Dictionary{{"11", "11"}}),
                              fnd::Value(), fnd::Value("0"), true, fnd::Value("0")},
                      DueCase{"GuideLeftBefore", fnd::Value(fnd::Dictionary{{"11", "11"}}), fnd::Value("1"),
                              fnd::Value("0"), false, fnd::Value("0")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
