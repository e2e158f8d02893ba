/*
 * Drives the pull-to-refresh header from the scroll events its owner forwards. state_ decides what
 * each event does. setState updates the status text and, on returning to Normal, asks the delegate
 * for the last-updated date. The scroll view's top inset is the one piece of its state this code
 * changes: it follows the pull while loading, holds kLoadingInset after a trigger and goes back to
 * 0 when loading ends.
 */
#include "platform/ui/PullRefreshHeaderView.h"

#include <algorithm>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/RefreshLabel.h"
#include "platform/ui/ScrollView.h"

namespace ui {

namespace {

// The final return gives empty text for a value outside the three states.
std::string statusText(PullRefreshState state) {
    switch (state) {
    case PullRefreshState::Pulling: return "松开即可刷新...";
    case PullRefreshState::Normal: return "下拉可以刷新...";
    case PullRefreshState::Loading: return "加载中...";
    }
    return {};
}

// Changes only the top inset and keeps the other three edges.
void setTopInset(ScrollView& scrollView, double top) {
    EdgeInsets insets = scrollView.contentInset();
    insets.top = top;
    scrollView.setContentInset(insets);
}

}  // namespace

PullRefreshHeaderView::PullRefreshHeaderView(const Rect& frame) : View(frame) {
    autoresizingMask = Autoresizing::FlexibleWidth;
    setBackgroundColor(Color::rgb255(226, 231, 237));
}

std::shared_ptr<PullRefreshHeaderView> PullRefreshHeaderView::selfHeader() { return self<PullRefreshHeaderView>(); }

// Both labels are made on first use, including from layoutSubviews and setState. The status label
// starts with the text of the current state.
std::shared_ptr<Label> PullRefreshHeaderView::statusLabel() {
    if (!statusLabel_) {
        statusLabel_ = makeRefreshLabel(Font::boldSystemFontOfSize(13));
        statusLabel_->setText(statusText(state_));
        addSubview(statusLabel_);
        setNeedsLayout();
    }
    return statusLabel_;
}

std::shared_ptr<Label> PullRefreshHeaderView::lastUpdatedLabel() {
    if (!lastUpdatedLabel_) {
        lastUpdatedLabel_ = makeRefreshLabel(Font::systemFontOfSize(12));
        addSubview(lastUpdatedLabel_);
        setNeedsLayout();
    }
    return lastUpdatedLabel_;
}

// Both labels span the full width and are placed relative to the header's bottom edge.
void PullRefreshHeaderView::layoutSubviews() {
    double w = bounds().width();
    double h = bounds().height();
    statusLabel()->setFrame({0, h - 48, w, 20});
    lastUpdatedLabel()->setFrame({0, h - 30, w, 20});
}

// Returning to Normal, including after loading finishes, also refreshes the last-updated date.
void PullRefreshHeaderView::setState(PullRefreshState state) {
    state_ = state;
    statusLabel()->setText(statusText(state));
    if (state == PullRefreshState::Normal) refreshLastUpdatedDate();
}

// Without a live delegate the label keeps its old text. The formatter is made once and shared by
// every header.
void PullRefreshHeaderView::refreshLastUpdatedDate() {
    auto d = delegate.lock();
    if (!d) return;
    static const fnd::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    lastUpdatedLabel()->setText("最后更新: " +
                                formatter.stringFromDate(d->pullRefreshTableHeaderDataSourceLastUpdated(selfHeader())));
}

// A missing delegate counts as not loading.
bool PullRefreshHeaderView::delegateIsLoading() {
    auto d = delegate.lock();
    return d && d->pullRefreshTableHeaderDataSourceIsLoading(selfHeader());
}

void PullRefreshHeaderView::refreshScrollViewDidScroll(const std::shared_ptr<ScrollView>& scrollView) {
    if (!scrollView) return;
    double y = scrollView->contentOffset().y;
    // While loading, the inset follows the pull, e.g. offset −30 gives 30, −100 gives 60 and 10
    // gives 0.
    if (state_ == PullRefreshState::Loading) {
        setTopInset(*scrollView, std::clamp(-y, 0.0, kLoadingInset));
        return;
    }
    if (!scrollView->isDragging()) return;
    bool loading = delegateIsLoading();
    // Pulling goes back to Normal once the offset is between −65 and 0; Normal becomes Pulling
    // beyond −65. Exactly −65 changes neither.
    if (state_ == PullRefreshState::Pulling && y > -kTriggerDistance && y < 0 && !loading) {
        setState(PullRefreshState::Normal);
    } else if (state_ == PullRefreshState::Normal && y < -kTriggerDistance && !loading) {
        setState(PullRefreshState::Pulling);
    }
    // Clears any inset left over from loading once the header is no longer loading.
    if (scrollView->contentInset().top != 0) setTopInset(*scrollView, 0);
}

// Refreshes only if released at −65 or further and not already loading. The delegate is told
// before state_ becomes Loading, so during that call state() still gives the earlier state.
void PullRefreshHeaderView::refreshScrollViewDidEndDragging(const std::shared_ptr<ScrollView>& scrollView) {
    if (!scrollView || delegateIsLoading() || scrollView->contentOffset().y > -kTriggerDistance) return;
    if (auto d = delegate.lock()) d->pullRefreshTableHeaderDidTriggerRefresh(selfHeader());
    setState(PullRefreshState::Loading);
    View::animateWithDuration(0.2, [&] { setTopInset(*scrollView, kLoadingInset); });
}

// The state returns to Normal even when the scroll view is null, so the date is refreshed either
// way.
void PullRefreshHeaderView::refreshScrollViewDataSourceDidFinishedLoading(
    const std::shared_ptr<ScrollView>& scrollView) {
    if (scrollView) {
        View::animateWithDuration(0.3, [&] { setTopInset(*scrollView, 0); });
        Point offset = scrollView->contentOffset();
        if (offset.y < 0) scrollView->setContentOffset({offset.x, 0}, true);
    }
    setState(PullRefreshState::Normal);
}

}  // namespace ui
