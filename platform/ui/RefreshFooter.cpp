/*
 * Implements the pull-up footer. Each scroll puts the strip after the content and measures how far
 * the content is pulled past its end. From there the footer either begins refreshing by itself or
 * arms through followDrag, to begin when the finger lets go. beginRefreshing widens the bottom
 * inset by the strip's height, and restoreInset returns it to the value recorded while not
 * refreshing.
 */
#include "platform/ui/RefreshFooter.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

QD_REGISTER_CLASS_AS(ui::RefreshFooter, "RefreshFooter");

namespace ui {

RefreshFooter::RefreshFooter() : RefreshComponent(kHeight) {
    setTitle("点击或上拉加载更多", RefreshState::Idle);
    setTitle("松开立即加载更多", RefreshState::Pulling);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
}

double RefreshFooter::pulledPastEnd(const ScrollView& scrollView) const {
    EdgeInsets insets = scrollView.contentInset();
    // Take the larger of the content height and the visible height, so short content ends at the
    // viewport's bottom. For bounds 500, insets 0 and content 300, end is 500 and offset 0 gives
    // pulled 0: a short list is already at its end. For content 1000 and offset 540, pulled is 540
    // + 500 − 1000 = 40.
    double visible = scrollView.bounds().height() - insets.top - originalBottomInset_;
    double end = std::max(scrollView.contentSize().height, visible) + originalBottomInset_;
    return scrollView.contentOffset().y + scrollView.bounds().height() - end;
}

// The strip sits just past the content: a reload that grows the rows
// without moving them must take it along, or it lies over the first rows
// and takes their touches.
void RefreshFooter::placeAfterContent(const ScrollView& scrollView) {
    setFrame({0, scrollView.contentSize().height, scrollView.bounds().width(), kHeight});
}

void RefreshFooter::scrollViewContentSizeDidChange(ScrollView& scrollView) {
    placeAfterContent(scrollView);
    begunByItself_ = false;
}

void RefreshFooter::scrollViewWillBeginDragging(ScrollView& scrollView) {
    begunByItself_ = false;
    scrollViewDidScroll(scrollView);
}

void RefreshFooter::scrollViewDidScroll(ScrollView& scrollView) {
    placeAfterContent(scrollView);
    // While refreshing, the bottom inset includes the strip's height, so returning before it is
    // read keeps that height from being recorded as the original.
    if (isRefreshing() || state() == RefreshState::NoMoreData) return;
    originalBottomInset_ = scrollView.contentInset().bottom;
    double pulled = pulledPastEnd(scrollView);
    setPullingPercent(pulled / kHeight);
    // A hidden footer still tracks the percent but never arms or begins.
    if (isHidden()) return;
    if (automaticallyRefresh) {
        bool userMoved = scrollView.isDragging() || scrollView.isDecelerating();
        // pulled ≥ 0 means the content's end is in view. Empty content never begins, and
        // begunByItself_ allows one begin per drag or content-size change.
        if (userMoved && pulled >= 0 && scrollView.contentSize().height > 0 && !begunByItself_) {
            begunByItself_ = true;
            beginRefreshing();
        }
        return;
    }
    // In manual mode only a finger drag arms the footer; deceleration does not.
    if (!scrollView.isDragging()) return;
    followDrag(pulled, kHeight);
}

void RefreshFooter::scrollViewDidEndDragging(ScrollView& scrollView) {
    (void)scrollView;
    // Released under the full height, the state is Idle and nothing starts.
    if (state() == RefreshState::Pulling && !isHidden()) beginRefreshing();
}

void RefreshFooter::beginRefreshing() {
    // Out of data, nothing starts until resetNoMoreData.
    if (isRefreshing() || state() == RefreshState::NoMoreData) return;
    setState(RefreshState::Refreshing);
    // While refreshing the percent no longer drives the alpha, so the strip is shown fully.
    setAlpha(1);
    if (auto scroll = scrollView()) {
        EdgeInsets insets = scroll->contentInset();
        // The inset is built from the recorded original, not the current inset, so the added
        // height never stacks.
        insets.bottom = originalBottomInset_ + kHeight;
        scroll->setContentInset(insets);
    }
    executeRefreshingCallback();
}

void RefreshFooter::restoreInset() {
    if (auto scroll = scrollView()) {
        EdgeInsets insets = scroll->contentInset();
        insets.bottom = originalBottomInset_;
        scroll->setContentInset(insets);
    }
    // With fading on and not refreshing, this drops the alpha to 0.
    setPullingPercent(0);
}

void RefreshFooter::endRefreshing() {
    if (!isRefreshing()) return;
    setState(RefreshState::Idle);
    restoreInset();
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    // Read before setState, because NoMoreData does not count as refreshing. The inset is restored
    // only when it had been widened.
    bool wasRefreshing = isRefreshing();
    setState(RefreshState::NoMoreData);
    if (wasRefreshing) restoreInset();
}

void RefreshFooter::resetNoMoreData() {
    // Any other state is left as it is.
    if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

}  // namespace ui
