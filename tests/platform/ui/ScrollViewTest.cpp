/*
 * Drives a scroll view with simulated fingers on the manual clock and checks its behaviour. The
 * tests cover glides after a flick, no glide after a held drag, run loop modes while tracking,
 * paging, directional lock, bouncing, animated offsets, zoom limits, scroll-to-top, cancelling the
 * content's touch, and handing moves between nested scroll views. Each test presses a Finger on
 * the fixture's root, advances the clock, then compares the offset with the events the recording
 * delegate kept, where each run of didScroll counts as one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

using qd::test::Finger;
using qd::test::RecordingScrollDelegate;
using ui::Point;
using ui::Rect;
using Events = std::vector<std::string>;

// A 320 × 480 scroll view at the top of a screen-sized root, with content
// five pages wide and five pages high.
class ScrollViewTest : public qd::test::PlatformTest {
protected:
    // The content is 1600 × 2400 in a 320 × 480 frame, so the largest offset is 1280 in x and 1920
    // in y. Tests that need other callbacks replace the recording delegate.
    void SetUp() override {
        PlatformTest::SetUp();
        root = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
        scroll = std::make_shared<ui::ScrollView>(Rect{0, 0, 320, 480});
        scroll->setContentSize({320 * 5, 480 * 5});
        root->addSubview(scroll);
        delegate = std::make_shared<RecordingScrollDelegate>();
        scroll->setDelegate(delegate);
    }

    // Three seconds of clock, which is enough here for every glide, spring-back and animation to
    // finish.
    void settle() { advance(3); }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<RecordingScrollDelegate> delegate;
};

TEST_F(ScrollViewTest, FlickDeceleratesThenEndsDecelerating) {
    Finger(root).flick({160, 400}, {160, 250});
    EXPECT_EQ(delegate->events,
              (Events{"willBeginDragging", "scroll", "didEndDragging(decelerate)", "willBeginDecelerating"}));
    EXPECT_TRUE(scroll->isDecelerating());
    double atRelease = scroll->contentOffset().y;
    settle();
    EXPECT_EQ(delegate->events, (Events{"willBeginDragging", "scroll", "didEndDragging(decelerate)",
                                        "willBeginDecelerating", "scroll", "didEndDecelerating"}));
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().y, atRelease);  // kept moving the same way
    EXPECT_EQ(scroll->contentOffset().x, 0);          // a vertical drag leaves x alone
}

TEST_F(ScrollViewTest, DragHeldStillBeforeLiftingDoesNotDecelerate) {
    Finger(root).slowDrag({160, 400}, {160, 250});
    EXPECT_EQ(delegate->events, (Events{"willBeginDragging", "scroll", "didEndDragging"}));
    // The finger moved from y 400 to 250, and the content followed by exactly those 150 points,
    // with no rubber band inside the content bounds.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 150);
    settle();
    EXPECT_EQ(delegate->events.back(), "didEndDragging");  // no didEndDecelerating ever
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, RunLoopTracksFromDragUntilDecelerationEnds) {
    int defaultTicks = 0;
    int commonTicks = 0;
    // scheduled puts this timer in the default mode only, while make plus addTimer with the common
    // modes keeps the second timer firing in tracking mode too.
    auto defaultTimer = fnd::Timer::scheduled(0.05, true, [&](fnd::Timer&) { ++defaultTicks; });
    auto commonTimer = fnd::Timer::make(0.05, true, [&](fnd::Timer&) { ++commonTicks; });
    fnd::RunLoop::main().addTimer(commonTimer, fnd::RunLoopModes::common());

    Finger finger(root);
    auto touch = finger.press({160, 400}, {160, 300});
    EXPECT_EQ(fnd::RunLoop::main().currentMode(), fnd::RunLoopMode::Tracking);
    int before = defaultTicks;
    advance(0.5);
    EXPECT_EQ(defaultTicks, before);  // default-mode timers wait while dragging
    // Half a second at 0.05 intervals allows up to ten ticks; more than five shows that the
    // common-mode timer kept running while tracking.
    EXPECT_GT(commonTicks, 5);
    finger.lift(touch, {160, 300});
    EXPECT_EQ(fnd::RunLoop::main().currentMode(), fnd::RunLoopMode::Default);  // held still: no deceleration

    finger.flick({160, 400}, {160, 250});
    EXPECT_EQ(fnd::RunLoop::main().currentMode(), fnd::RunLoopMode::Tracking);  // decelerating
    settle();
    EXPECT_EQ(fnd::RunLoop::main().currentMode(), fnd::RunLoopMode::Default);
    defaultTimer->invalidate();
    commonTimer->invalidate();
}

struct PagingCase {
    const char* name;
    double fromX, toX;
    bool flick;
    double expectedPage;
    bool decelerates;
};

TEST_F(ScrollViewTest, PagingSettlesOnAPageBoundary) {
    // Pages are 320 wide and each case starts on page 0. A slow drag from x 300 to 100 moves 200
    // points, past half a page (160); a drag from 250 to 150 moves 100 points, short of it.
    const PagingCase cases[] = {
        {"short flick turns a page", 200, 150, true, 1, true},
        {"slow drag past half turns a page", 300, 100, false, 1, true},
        {"slow drag short of half springs back", 250, 150, false, 0, true},
        {"long flick turns one page only", 310, 10, true, 1, true},
        {"flick back at the first page stays", 100, 200, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Paging, content size and offset are reset on each pass because every case shares one
        // scroll view and one delegate.
        scroll->pagingEnabled = true;
        scroll->setContentSize({320 * 5, 480});
        scroll->setContentOffset({0, 0});
        delegate->events.clear();
        Finger finger(root);
        if (c.flick) {
            finger.flick({c.fromX, 200}, {c.toX, 200});
        } else {
            finger.slowDrag({c.fromX, 200}, {c.toX, 200});
        }
        settle();
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.expectedPage * 320);
        EXPECT_EQ(delegate->events.back(), c.decelerates ? "didEndDecelerating" : "didEndDragging");
        EXPECT_EQ(fnd::RunLoop::main().currentMode(), fnd::RunLoopMode::Default);
    }
}

// A finger that catches a page still moving counts from the page it was
// going to, however far the move had got: quick swipes turn a page each.
TEST_F(ScrollViewTest, ASwipeCatchingAPageOnItsWayTurnsFromThatPage) {
    // Each startMove leaves the content moving. After 0.03 seconds the asserts require it to sit
    // between 0 and half a page, so the swipe catches a page still in motion.
    struct Case {
        const char* name;
        std::function<void()> startMove;  // leaves the content moving towards a page
        double swipeToX;                  // the catching swipe goes from x 280 to here
        double expectedPage;
    } cases[] = {
        {"a glide caught short of half, swiped on",
         [&] {
             Finger(root).flick({200, 200}, {150, 200});
         },
         40, 2},
        {"a glide caught short of half, swiped back",
         [&] {
             Finger(root).flick({200, 200}, {150, 200});
         },
         520, 0},
        {"a page turned by code, swiped on",
         [&] {
             scroll->setContentOffset({320, 0}, true);
         },
         40, 2},
        {"a jump by code across pages counts from where it stands",
         [&] {
             // The target here is page 4, yet the expected page is 1: the catching swipe counts
             // from the offset where the content stands, not from the far target.
             scroll->setContentOffset({320 * 4, 0}, true);
         },
         40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->pagingEnabled = true;
        scroll->setContentSize({320 * 5, 480});
        scroll->setContentOffset({0, 0});
        c.startMove();
        advance(0.03);
        ASSERT_LT(scroll->contentOffset().x, 160) << "caught before half a page";
        ASSERT_GT(scroll->contentOffset().x, 0);
        // Twelve moves 0.016 seconds apart. From x 280 to 40 is 240 points to the left, past half
        // a page, so one page on; to 520 is 240 points to the right, so one page back.
        Finger(root).drag({280, 200}, {c.swipeToX, 200}, 12, 0.016);
        settle();
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.expectedPage * 320);
    }
}

TEST_F(ScrollViewTest, DirectionalLockKeepsTheFirstAxis) {
    scroll->directionalLockEnabled = true;
    Finger(root).slowDrag({200, 400}, {100, 350});  // mostly sideways
    // The finger moved 100 sideways and 50 down. The lock keeps the larger axis, the horizontal
    // one, and drops the vertical part.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 100);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDrags) {
    scroll->setScrollEnabled(false);
    Finger(root).flick({160, 400}, {160, 200});
    settle();
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, NoBounceClampsAtTheEdges) {
    scroll->bounces = false;
    // With bouncing off, pulling down at the top can only clamp the offset at 0.
    Finger(root).slowDrag({160, 100}, {160, 400});  // pulls down past the top
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    scroll->bounces = true;
    Finger(root).slowDrag({160, 100}, {160, 400});
    EXPECT_LT(scroll->contentOffset().y, 0);  // rubber band past the top…
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);  // …and back
}

TEST_F(ScrollViewTest, AnimatedOffsetScrollsOnTheClockThenEndsTheAnimation) {
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset().y, 0);  // nothing moves before the clock does
    advance(0.1);
    double midway = scroll->contentOffset().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    advance(0.5);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
    EXPECT_GT(delegate->scrolls, 3);
    // More than three didScroll calls arrived, but the delegate folds a run of them into one
    // "scroll" entry, so only two entries appear.
    EXPECT_EQ(delegate->events, (Events{"scroll", "didEndScrollingAnimation"}));

    delegate->events.clear();
    scroll->setContentOffset({0, 100}, false);
    settle();
    EXPECT_EQ(delegate->events, (Events{"scroll"}));  // no animation, no end-of-animation
}

// Asked to scroll, animated, to where the content already stands before a
// scroll by code has taken its first step: the content stays there; the
// older scroll must not carry it on to its target. The person's glide is
// left to run out.
TEST_F(ScrollViewTest, AnimatedScrollToTheCurrentOffsetStopsAScrollByCodeUnderWay) {
    scroll->setContentOffset({0, 300}, true);
    // The second request comes before any clock advance, while the content still stands at 0. The
    // first animation is dropped and no new one starts.
    scroll->setContentOffset({0, 0}, true);
    EXPECT_FALSE(scroll->isScrollAnimating());
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    Finger(root).flick({160, 400}, {160, 100});
    advance(0.05);
    ASSERT_TRUE(scroll->isDecelerating());
    const Point gliding = scroll->contentOffset();
    // The same request during a finger's glide leaves the deceleration running, unlike the scroll
    // by code above, so the content goes on past this point.
    scroll->setContentOffset(gliding, true);
    EXPECT_TRUE(scroll->isDecelerating());
    settle();
    EXPECT_GT(scroll->contentOffset().y, gliding.y);
}

// A delegate that re-centres the content mid-scroll (as a carousel does)
// moves the rest of the animation with it; the animation still ends.
TEST_F(ScrollViewTest, OffsetSetDuringAnimationShiftsTheRest) {
    struct Recentring : RecordingScrollDelegate {
        void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& s) override {
            RecordingScrollDelegate::scrollViewDidScroll(s);
            // When the animation reaches x 640 the delegate jumps the content back by 320. The
            // rest of the animation shifts with it, so the content rests at 320 and the end
            // callback still comes.
            if (s->contentOffset().x >= 640) s->setContentOffset({s->contentOffset().x - 320, 0});
        }
    };
    auto recentring = std::make_shared<Recentring>();
    scroll->setDelegate(recentring);
    scroll->setContentOffset({320, 0});
    scroll->setContentOffset({640, 0}, true);
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 320);
    EXPECT_EQ(recentring->events.back(), "didEndScrollingAnimation");
}

TEST_F(ScrollViewTest, ZoomIsClampedAndNeedsAViewForZooming) {
    auto image = std::make_shared<ui::View>(Rect{0, 0, 320, 480});
    scroll->addSubview(image);
    scroll->minimumZoomScale = 1;
    scroll->maximumZoomScale = 5;
    scroll->setZoomScale(3);
    EXPECT_EQ(scroll->zoomScale(), 1);  // no view for zooming: nothing happens
    EXPECT_TRUE(delegate->events.empty());

    delegate->zoomView = image;
    scroll->setZoomScale(9);
    EXPECT_EQ(scroll->zoomScale(), 5);
    // Scale 9 is clamped to the maximum of 5, so the zoom view's 320 × 480 frame becomes 1600 ×
    // 2400, and that becomes the content size.
    EXPECT_EQ(scroll->contentSize(), (ui::Size{1600, 2400}));
    EXPECT_EQ(image->frame(), (Rect{0, 0, 1600, 2400}));
    scroll->setZoomScale(0.2);
    EXPECT_EQ(scroll->zoomScale(), 1);

    delegate->events.clear();
    scroll->setZoomScale(2, true);
    // An animated zoom changes nothing before the clock moves; the scale reaches 2 only after
    // settling.
    EXPECT_EQ(scroll->zoomScale(), 1);
    settle();
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_GT(delegate->zooms, 3);
    EXPECT_EQ(delegate->events, (Events{"zoom", "didEndZooming"}));
}

TEST_F(ScrollViewTest, ScrollToTopHonoursTheFlagAndInsets) {
    scroll->setContentInset({64, 0, 0, 0});
    scroll->setContentOffset({0, 500});
    scroll->scrollsToTop = false;
    EXPECT_FALSE(scroll->scrollToTop());
    scroll->scrollsToTop = true;
    delegate->events.clear();
    EXPECT_TRUE(scroll->scrollToTop());
    settle();
    // The top position is the negative of the top inset, so with an inset of 64 the content rests
    // at -64.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -64);
    EXPECT_EQ(delegate->events, (Events{"scroll", "didScrollToTop"}));
}

TEST_F(ScrollViewTest, DragCancelsTheTouchOfTheContentView) {
    struct Content : ui::View {
        using ui::View::View;
        int cancelled = 0;
        int ended = 0;
        void touchesCancelled(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override { ++cancelled; }
        void touchesEnded(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override { ++ended; }
    };
    auto content = std::make_shared<Content>(Rect{0, 0, 320, 2400});
    scroll->addSubview(content);
    Finger finger(root);
    finger.tap({100, 100});
    EXPECT_EQ(content->ended, 1);
    finger.slowDrag({100, 300}, {100, 100});
    // The drag's touch first went to the content. Once the scroll view took it as a pan, the
    // content got touchesCancelled, and its ended count stayed at one, from the tap.
    EXPECT_EQ(content->cancelled, 1);
    EXPECT_EQ(content->ended, 1);
}

// A scroll view inside another takes only the moves along an axis it can
// scroll; the rest go to the one further out (a vertical page in a sideways
// pager).
TEST_F(ScrollViewTest, AnInnerScrollViewLeavesMovesAlongAxesItCannotScrollToTheOuterOne) {
    // The inner view is as wide as its content, so it can only scroll vertically.
    auto inner = std::make_shared<ui::ScrollView>(Rect{0, 0, 320, 480});
    inner->setContentSize({320, 2000});
    scroll->addSubview(inner);
    struct Case {
        const char* name;
        Point from, to;
        Point outer, innerOffset;
    } cases[] = {
        {"sideways: the outer one", {250, 300}, {150, 300}, {100, 0}, {0, 0}},
        {"upwards: the inner one", {150, 400}, {150, 250}, {100, 0}, {0, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Finger(root).slowDrag(c.from, c.to);
        // Offsets carry over between cases: the outer view keeps the 100 from the sideways drag,
        // which is why the upward case still expects it at x 100.
        EXPECT_EQ(scroll->contentOffset(), c.outer);
        EXPECT_EQ(inner->contentOffset(), c.innerOffset);
    }
    // With content equal to its bounds the inner view can scroll along no axis, so this 100-point
    // upward drag moves the outer view from y 0 to 100.
    inner->setContentSize({320, 480});  // fits: every move goes out
    Finger(root).slowDrag({150, 400}, {150, 300});
    EXPECT_EQ(scroll->contentOffset(), (Point{100, 100}));
}

}  // namespace
