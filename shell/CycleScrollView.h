// A paging carousel of three content views (previous, current, next) that it
// obtains from a block by page index. A timer slides it one page to the
// right every `animationDuration` seconds (default run-loop mode, so it
// waits while a finger drags). The carousel does not watch its own scroll
// view: its owner becomes the scroll view's delegate and
//   1. pauses `animationTimer` when a drag begins,
//   2. resumes it `animationDuration` seconds after the drag ends,
//   3. on every scroll: x ≥ 2w → currentPageIndex = next page, configContentViews;
//      x ≤ 0 → previous page, configContentViews (w the scroll view's width),
//   4. scrolls animated back to (w, 0) when deceleration ends.
// The fetch block must be set before the count block.
//
// The timer ends with the carousel (it does not keep it alive) and rests
// paused while the carousel is out of a window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class CycleScrollView : public ui::View {
public:
    using CountBlock = std::function<long()>;
    using FetchBlock = std::function<std::shared_ptr<ui::View>(long pageIndex)>;
    using TapBlock = std::function<void(long pageIndex)>;

    // Use withFrame: the scroll view joins the carousel there.
    explicit CycleScrollView(const ui::Rect& frame);
    ~CycleScrollView() override;
    // A carousel that advances every `animationDuration` seconds once it has
    // pages (the timer starts paused); 0 or less: no timer at all.
    static std::shared_ptr<CycleScrollView> withFrame(const ui::Rect& frame, double animationDuration);

    void setFetchContentViewAtIndex(FetchBlock block) { fetchContentViewAtIndex = std::move(block); }
    // Reads the count once (the block is not kept); with pages, builds the
    // window and resumes the timer after `animationDuration`.
    void setTotalPagesCount(const CountBlock& block);
    // -1 → the last page, totalPageCount → 0, anything else unchanged.
    long getValidNextPageIndexWithPageIndex(long pageIndex) const;
    // Rebuilds the three views around `currentPageIndex` and shows the middle one.
    void configContentViews();
    void setScrollViewContentDataSource();
    void animationTimerDidFired();
    void contentViewTapAction();

    void didMoveToWindow() override;

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<fnd::Timer> animationTimer;
    double animationDuration = 0;
    long currentPageIndex = 0;
    long totalPageCount = 0;
    std::vector<std::shared_ptr<ui::View>> contentViews;
    FetchBlock fetchContentViewAtIndex;
    TapBlock TapActionBlock;
};
