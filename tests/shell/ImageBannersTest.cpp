// The picture banners: which picture each of the three views holds, the
// automatic advance on the manual clock with its wrap-around, the pause
// while a finger holds the banner, the timer ending when the banner leaves
// its window or goes away, taps, and the carousel's page window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/Window.h"
#include "shell/CycleScrollView.h"
#include "shell/JWImageScrollView.h"
#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

using qd::test::Finger;

// Marks each image view with the index it was asked to show (tag = index + 1).
class Pictures : public JWImageScrollViewDatasource, public JWImageScrollViewDelegate {
public:
    // Serves as both the data source and the delegate, recording taps and page changes.
    explicit Pictures(std::size_t count) : count(count) {}
    std::size_t numberOfImageInScrollView(JWImageScrollView&) override { return count; }
    void scrollView_imageAtIndex_forImageView(JWImageScrollView&, std::size_t index,
                                              const std::shared_ptr<ui::ImageView>& view) override {
        // The tag is the index plus one, so an untouched view with tag 0 reads as -1 in shown.
        view->tag = static_cast<long>(index) + 1;
    }
    void scrollView_didTappedImageAtIndex(JWImageScrollView&, std::size_t index) override { taps.push_back(index); }
    void scrollView_didDidScrollToPage(JWImageScrollView&, std::size_t page) override { pages.push_back(page); }

    std::size_t count;
    std::vector<std::size_t> taps;
    std::vector<std::size_t> pages;
};

class ImageBannerTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A key, visible window, because the banner's timer runs only while the banner is in a
        // window.
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
        dots = std::make_shared<JWStyledPageControl>(ui::Rect{0, 140, 320, 20});
    }

    // A banner of `count` pictures, laid out; in the window when asked.
    std::shared_ptr<JWImageScrollView> makeBanner(std::size_t count, bool inWindow = true) {
        // Kept in the fixture so tests can change the count and read taps and pages.
        pictures = std::make_shared<Pictures>(count);
        auto banner = std::make_shared<JWImageScrollView>(ui::Rect{0, 0, 320, 160});
        banner->pageControl = dots;
        banner->jwScrollDelegate = pictures;
        banner->setjwScrollDataSource(pictures);
        // Left out of the window for tests that only check layout.
        if (inWindow) window->addSubview(banner);
        banner->layoutIfNeeded();
        return banner;
    }

    // The indexes shown left, middle and right.
    static std::vector<long> shown(const JWImageScrollView& banner) {
        // Subtracts the +1 from each view's tag to give the picture index.
        return {banner.imageView1.lock()->tag - 1, banner.imageView2.lock()->tag - 1,
                banner.imageView3.lock()->tag - 1};
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<JWStyledPageControl> dots;
    std::shared_ptr<Pictures> pictures;
};

TEST_F(ImageBannerTest, ThreeViewsHoldThePreviousCurrentAndNextPicture) {
    struct Case {
        std::size_t count, page;
        std::vector<long> expected;
    };
    // The left view holds page - 1 and the right one page + 1, both wrapping within the count.
    // With 2 pictures on page 1, the right one wraps to 0.
    const Case cases[] = {
        {1, 0, {0, 0, 0}},                     // one picture fills every view
        {3, 0, {2, 0, 1}},                     // wraps to the last on the left
        {3, 1, {0, 1, 2}}, {3, 2, {1, 2, 0}},  // wraps to the first on the right
        {2, 1, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        auto banner = makeBanner(c.count, false);
        banner->currentPage = c.page;
        banner->reloadImage();
        EXPECT_EQ(shown(*banner), c.expected) << c.count << " pictures, page " << c.page;
        // The middle view is the one on screen: offset 320 into a 960-wide content of three
        // 320-point views side by side.
        EXPECT_EQ(banner->contentOffset(), ui::Point(320, 0));
        EXPECT_EQ(banner->contentSize(), ui::Size(960, 160));
        EXPECT_EQ(banner->imageView3.lock()->frame(), ui::Rect(640, 0, 320, 160));
    }
}

TEST_F(ImageBannerTest, StyledDotsTakeTheCoreColoursAndStayVisible) {
    dots->setCoreNormalColor(ui::Color::hex(0xDDC035));
    dots->setCoreSelectedColor(ui::Color::whiteColor());
    EXPECT_EQ(dots->pageIndicatorTintColor(), ui::Color::hex(0xDDC035));
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), ui::Color::whiteColor());

    struct Case {
        int diameter;
        double drawn;
    };
    // A diameter of 1 is drawn at the least visible size while diameter() still reports 1; a
    // diameter of 10 is drawn as given.
    for (const Case& c : {Case{1, JWStyledPageControl::kLeastVisibleDiameter}, Case{10, 10}}) {
        dots->setDiameter(c.diameter);
        dots->setNumberOfPages(3);
        EXPECT_EQ(dots->diameter(), c.diameter);
        EXPECT_EQ(dots->dotRect(0).width(), c.drawn) << "diameter " << c.diameter;
    }
}

TEST_F(ImageBannerTest, ReloadKeepsThePageInsideTheCountAndIntervalHasAFloor) {
    auto banner = makeBanner(5, false);
    banner->currentPage = 4;
    pictures->count = 2;
    banner->reloadData();
    // Page 4 lies beyond 2 pictures and is pulled back to the last page, 1.
    EXPECT_EQ(banner->currentPage, 1u);
    EXPECT_EQ(dots->numberOfPages(), 2);

    pictures->count = 0;
    banner->reloadData();
    EXPECT_EQ(banner->currentPage, 1u);  // no pictures: the page stays
    EXPECT_EQ(dots->numberOfPages(), 0);

    // Intervals below 1 s are raised to 1; values of 1 and above are kept.
    const std::pair<double, double> intervals[] = {{0.5, 1.0}, {3.0, 3.0}, {1.0, 1.0}};
    for (auto [given, stored] : intervals) {
        banner->setAutoScrollInterval(given);
        EXPECT_EQ(banner->autoScrollInterval(), stored) << given;
    }
}

TEST_F(ImageBannerTest, AdvancesEveryIntervalAndWrapsAround) {
    auto banner = makeBanner(3);
    ASSERT_TRUE(banner->autoScrollTimer && banner->autoScrollTimer->isValid());
    // Cleared so that only page reports from the advances below are compared.
    pictures->pages.clear();

    // The default interval is 5 s. At 4.9 nothing has moved; after 5 s plus the advance animation,
    // page 1 shows.
    advance(4.9);
    EXPECT_EQ(banner->currentPage, 0u);
    advance(0.1 + JWImageScrollView::kAdvanceDuration);
    EXPECT_EQ(banner->currentPage, 1u);
    EXPECT_EQ(shown(*banner), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(banner->contentOffset(), ui::Point(320, 0));  // back in the middle
    EXPECT_EQ(dots->currentPage(), 1);

    // Two more intervals go to page 2 and then round to 0.
    advance(10);
    EXPECT_EQ(banner->currentPage, 0u);  // 2 then round to 0
    EXPECT_EQ(pictures->pages, (std::vector<std::size_t>{1, 2, 0}));
}

TEST_F(ImageBannerTest, HeldFingerPausesTheAdvanceAndADragTurnsThePage) {
    auto banner = makeBanner(3);
    Finger finger(window);
    // Pressing and dragging without lifting stops the timer rather than just delaying it.
    auto touch = finger.press({200, 80}, {120, 80});
    EXPECT_FALSE(banner->autoScrollTimer->isValid());
    advance(20);
    EXPECT_EQ(banner->currentPage, 0u);  // nothing advanced while held

    finger.lift(touch, {120, 80});
    // Lifting after a small drag lets the banner settle back to the middle and restarts the timer.
    advance(1);
    EXPECT_EQ(banner->contentOffset(), ui::Point(320, 0));
    ASSERT_TRUE(banner->autoScrollTimer->isValid());  // turning again

    finger.flick({300, 80}, {40, 80});  // leftwards: the next picture
    advance(1);
    EXPECT_EQ(banner->currentPage, 1u);
    EXPECT_EQ(banner->contentOffset(), ui::Point(320, 0));
    // From page 1, two right flicks go to 0 and then wrap to 2.
    finger.flick({40, 80}, {300, 80});  // rightwards twice: back past the first
    advance(1);
    finger.flick({40, 80}, {300, 80});
    advance(1);
    EXPECT_EQ(banner->currentPage, 2u);
}

TEST_F(ImageBannerTest, TimerStopsOffWindowAndEndsWithTheBanner) {
    auto banner = makeBanner(3);
    auto timer = banner->autoScrollTimer;
    // Leaving the window invalidates the timer, so 30 s later the page has not moved.
    banner->removeFromSuperview();
    EXPECT_FALSE(timer->isValid());
    advance(30);
    EXPECT_EQ(banner->currentPage, 0u);

    window->addSubview(banner);
    ASSERT_TRUE(banner->autoScrollTimer->isValid());
    // Returning to the window makes a new timer, so the handle is taken again.
    timer = banner->autoScrollTimer;
    std::weak_ptr<JWImageScrollView> weak = banner;
    banner->removeFromSuperview();
    window->addSubview(banner);
    banner.reset();
    // This removal drops the last strong reference, so the banner is freed and its timer
    // invalidated with it.
    window->subviews().front()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());  // the timer never kept it alive
    EXPECT_FALSE(timer->isValid());
    advance(10);  // nothing left to call
}

TEST_F(ImageBannerTest, NoAutoScrollMeansNoTimerAndTapsReportTheMiddlePicture) {
    pictures = std::make_shared<Pictures>(3);
    auto banner = std::make_shared<JWImageScrollView>(ui::Rect{0, 0, 320, 160});
    // Switched off before the banner enters the window, so no timer is ever made.
    banner->shouldAutoScroll = false;
    banner->jwScrollDelegate = pictures;
    banner->setjwScrollDataSource(pictures);
    window->addSubview(banner);
    banner->layoutIfNeeded();
    EXPECT_FALSE(banner->autoScrollTimer);

    banner->currentPage = 2;
    banner->reloadImage();
    // A tap reports the index shown in the middle view, here page 2.
    Finger(window).tap({160, 80});
    EXPECT_EQ(pictures->taps, (std::vector<std::size_t>{2}));
}

class CycleScrollViewTest : public qd::test::PlatformTest {};

TEST_F(CycleScrollViewTest, NextPageIndexWrapsOnlyAtTheEnds) {
    auto carousel = CycleScrollView::withFrame({0, 0, 320, 150}, 3.0);
    carousel->totalPageCount = 5;
    // With 5 pages, -1 wraps to 4 and 5 wraps to 0. An index in range stays as it is, and so does
    // -2, which is not just past an end.
    const std::pair<long, long> cases[] = {{-1, 4}, {5, 0}, {3, 3}, {-2, -2}};
    for (auto [given, expected] : cases) EXPECT_EQ(carousel->getValidNextPageIndexWithPageIndex(given), expected);
}

TEST_F(CycleScrollViewTest, WindowOfThreePagesAndTheTimedSlide) {
    auto carousel = CycleScrollView::withFrame({0, 0, 320, 150}, 3.0);
    std::vector<long> asked;
    // Records each index asked for and tags the view with it.
    carousel->setFetchContentViewAtIndex([&](long index) {
        asked.push_back(index);
        auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 150});
        view->tag = index;
        return view;
    });
    carousel->setTotalPagesCount([] { return 4L; });
    // Setting the count makes the carousel fetch the previous, current and next views for page 0
    // of 4: 3, 0, 1.
    EXPECT_EQ(asked, (std::vector<long>{3, 0, 1}));
    ASSERT_EQ(carousel->scrollView->subviews().size(), 3u);
    // The third of the three views sits two pages in, at 640.
    EXPECT_EQ(carousel->scrollView->subviews()[2]->frame().origin, ui::Point(640, 0));
    EXPECT_EQ(carousel->scrollView->contentOffset(), ui::Point(320, 0));

    // Four pages of width put an offset of 640 inside the content.
    carousel->scrollView->setContentSize({320 * 4, 150});
    advance(2.9);
    EXPECT_EQ(carousel->scrollView->contentOffset(), ui::Point(320, 0));
    // After the 3 s duration and the scroll animation, the offset moves one page, from 320 to 640.
    advance(0.1 + ui::ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(carousel->scrollView->contentOffset(), ui::Point(640, 0));  // one page on
}

TEST_F(CycleScrollViewTest, NoDurationNoTimer) {
    // A duration of 0 makes no timer, so the offset stays at the middle page.
    auto carousel = CycleScrollView::withFrame({0, 0, 320, 150}, 0);
    carousel->setFetchContentViewAtIndex([](long) { return std::make_shared<ui::View>(ui::Rect{0, 0, 320, 150}); });
    carousel->setTotalPagesCount([] { return 2L; });
    EXPECT_FALSE(carousel->animationTimer);
    advance(30);
    EXPECT_EQ(carousel->scrollView->contentOffset(), ui::Point(320, 0));
}

}  // namespace
