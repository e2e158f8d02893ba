/*
 * Runs a three-page carousel. A scroll view the size of the carousel holds the previous, current
 * and next content views, fetched by page index, and a repeating timer pushes the offset one width
 * to the right. withFrame adds the scroll view and creates the timer paused. setTotalPagesCount
 * builds the three views and resumes the timer, and didMoveToWindow pauses or resumes it as the
 * carousel leaves or joins a window. After a scroll, the owner changes the page through
 * configContentViews.
 */
#include "shell/CycleScrollView.h"

#include "core/TimerAddition.h"

CycleScrollView::CycleScrollView(const ui::Rect& frame) : ui::View(frame) {
    autoresizesSubviews = true;
    // The scroll view fills the carousel's bounds and is resized with it.
    scrollView = std::make_shared<ui::ScrollView>(bounds());
    scrollView->autoresizingMask = ui::Autoresizing::Mask(255);
    scrollView->setContentMode(ui::ContentMode::Center);
    scrollView->setContentOffset({0, 0});
    scrollView->pagingEnabled = true;
    scrollView->directionalLockEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
}

CycleScrollView::~CycleScrollView() {
    if (animationTimer) animationTimer->invalidate();
}

std::shared_ptr<CycleScrollView> CycleScrollView::withFrame(const ui::Rect& frame, double duration) {
    auto carousel = std::make_shared<CycleScrollView>(frame);
    carousel->addSubview(carousel->scrollView);
    if (duration > 0) {
        carousel->animationDuration = duration;
        carousel->animationTimer =
            fnd::Timer::scheduled(duration, true, carousel, &CycleScrollView::animationTimerDidFired);
        // The timer stays paused until a count with pages arrives, so an empty carousel never
        // scrolls.
        pauseTimer(carousel->animationTimer);
    }
    return carousel;
}

void CycleScrollView::setTotalPagesCount(const CountBlock& block) {
    // A missing block counts as no pages and leaves the views as they were.
    totalPageCount = block ? block() : 0;
    if (totalPageCount <= 0) return;
    configContentViews();
    resumeTimerAfterTimeInterval(animationTimer, animationDuration);
}

long CycleScrollView::getValidNextPageIndexWithPageIndex(long pageIndex) const {
    // Wraps one step only: with 3 pages, -1 gives 2 and 3 gives 0; with one page, previous,
    // current and next are all 0.
    if (pageIndex == -1) return totalPageCount - 1;
    if (pageIndex == totalPageCount) return 0;
    return pageIndex;
}

void CycleScrollView::configContentViews() {
    // The subviews are copied first, because each removal changes the scroll view's list.
    for (const auto& view : std::vector<ui::ViewPtr>(scrollView->subviews())) view->removeFromSuperview();
    setScrollViewContentDataSource();
    const double w = scrollView->frame().width();
    double x = 0;
    for (const auto& view : contentViews) {
        ui::Rect frame = view->frame();
        // Each view keeps its own size and is placed one scroll-view width further right. When the
        // fetch gives no view for a page there is no gap, so the later views move one width left.
        view->setFrame({x, 0, frame.width(), frame.height()});
        scrollView->addSubview(view);
        x += w;
    }
    // An offset of w shows the middle view, which is the current page.
    scrollView->setContentOffset({w, 0});
}

void CycleScrollView::setScrollViewContentDataSource() {
    const long previous = getValidNextPageIndexWithPageIndex(currentPageIndex - 1);
    const long next = getValidNextPageIndexWithPageIndex(currentPageIndex + 1);
    contentViews.clear();
    if (!fetchContentViewAtIndex) return;
    for (long index : {previous, currentPageIndex, next}) {
        if (auto view = fetchContentViewAtIndex(index)) contentViews.push_back(view);
    }
}

void CycleScrollView::animationTimerDidFired() {
    ui::Point offset = scrollView->contentOffset();
    // The scroll is animated, so the owner's scroll handling sees x reach 2w and moves to the next
    // page.
    scrollView->setContentOffset({offset.x + scrollView->frame().width(), offset.y}, true);
}

void CycleScrollView::contentViewTapAction() {
    if (TapActionBlock) TapActionBlock(currentPageIndex);
}

void CycleScrollView::didMoveToWindow() {
    ui::View::didMoveToWindow();
    // Nothing turns off screen; back on screen it waits one period first.
    if (!window()) {
        pauseTimer(animationTimer);
    } else if (totalPageCount > 0) {
        resumeTimerAfterTimeInterval(animationTimer, animationDuration);
    }
}
