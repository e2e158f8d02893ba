/*
 * Implements the pull-down header. Each scroll puts the strip above the content and derives the
 * pull from the offset beyond the top inset, arming through followDrag. A release while armed, or
 * a direct call, begins refreshing: it widens the top inset, may scroll the header into view,
 * stamps the time label and runs the action. endRefreshing restores the inset and scrolls back
 * when the header would stay showing.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/RefreshLabel.h"
#include "platform/ui/ScrollView.h"

QD_REGISTER_CLASS_AS(ui::RefreshHeader, "RefreshHeader");

namespace ui {

RefreshHeader::RefreshHeader() : RefreshComponent(kHeight) {
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
}

std::shared_ptr<Label> RefreshHeader::lastUpdatedTimeLabel() {
    if (!lastUpdatedTimeLabel_) {
        lastUpdatedTimeLabel_ = makeRefreshLabel(Font::systemFontOfSize(12));
        addSubview(lastUpdatedTimeLabel_);
        setNeedsLayout();
    }
    return lastUpdatedTimeLabel_;
}

void RefreshHeader::layoutSubviews() {
    double w = bounds().width();
    double h = bounds().height();
    // With the time label hidden, the state label fills the height; otherwise each label takes
    // half, 27 of 54.
    bool timeShown = !lastUpdatedTimeLabel()->isHidden();
    stateLabel()->setFrame({0, 0, w, timeShown ? h / 2 : h});
    lastUpdatedTimeLabel()->setFrame({0, h / 2, w, h / 2});
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
    setFrame({0, -kHeight, scrollView.bounds().width(), kHeight});
    if (isRefreshing()) return;
    originalTopInset_ = scrollView.contentInset().top;
    // For a top inset of 64 and offset −100, pulled is 36 and the percent is 36 / 54 ≈ 0.67.
    double pulled = -scrollView.contentOffset().y - originalTopInset_;
    setPullingPercent(pulled / kHeight);
    // The percent is updated even when not dragging or hidden, but only a dragged, visible header
    // arms.
    if (!scrollView.isDragging() || isHidden()) return;
    followDrag(pulled, kHeight);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView& scrollView) {
    (void)scrollView;
    // A finger took over: whatever moves now is the person's own scroll.
    scrollingToHeader_ = false;
    if (state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
    // WillRefresh also counts as refreshing, so neither state restarts.
    if (isRefreshing()) return;
    auto scroll = scrollView();
    setState(RefreshState::Refreshing);
    setAlpha(1);
    if (scroll) {
        EdgeInsets insets = scroll->contentInset();
        insets.top = originalTopInset_ + kHeight;
        scroll->setContentInset(insets);
        // A finger on the content keeps its offset; only without one does the header scroll itself
        // into view.
        scrollingToHeader_ = !scroll->isDragging();
        // Offset −insets.top shows exactly the header above the content.
        if (scrollingToHeader_) scroll->setContentOffset({scroll->contentOffset().x, -insets.top}, true);
    }
    // The formatter is static, so it is built once and shared by every header.
    static const fnd::DateFormatter formatter("最后更新：今天 HH:mm");
    lastUpdatedTimeLabel()->setText(formatter.stringFromDate(fnd::Date::now()));
    executeRefreshingCallback();
}

void RefreshHeader::endRefreshing() {
    if (!isRefreshing()) return;
    setState(RefreshState::Idle);
    if (auto scroll = scrollView()) {
        EdgeInsets insets = scroll->contentInset();
        insets.top = originalTopInset_;
        scroll->setContentInset(insets);
        Point offset = scroll->contentOffset();
        // Ended while its own scroll to the header is still under way (a
        // quick answer): that scroll would come to rest on the idle header.
        const bool headerBound = scrollingToHeader_ && scroll->isScrollAnimating();
        // Scroll back when the offset still shows space above the restored top, or when the
        // header's own scroll is animating; a dragging finger is never overridden.
        if ((offset.y < -insets.top || headerBound) && !scroll->isDragging())
            scroll->setContentOffset({offset.x, -insets.top}, true);
    }
    scrollingToHeader_ = false;
    // Resetting the percent fades the alpha to 0 when fading is on.
    setPullingPercent(0);
}

}  // namespace ui
