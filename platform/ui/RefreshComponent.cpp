/*
 * Implements the shared state and scroll-view wiring of the refresh controls. didMoveToSuperview
 * subscribes to the enclosing scroll view and routes its events to the subclass hooks. setState
 * keeps the state label's text in step with the title map, and the alpha follows the pulling
 * percent when fading is on. Subclasses call followDrag and setPullingPercent from their scroll
 * hooks, and executeRefreshingCallback when they start refreshing.
 */
#include "platform/ui/RefreshComponent.h"

#include <algorithm>

#include "platform/ui/RefreshLabel.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// The 320 width is only a starting frame; the flexible-width mask and the subclasses' setFrame
// calls resize it.
RefreshComponent::RefreshComponent(double height) : View(Rect{0, 0, 320, height}) {
    autoresizingMask = Autoresizing::FlexibleWidth;
    setBackgroundColor(Color::clearColor());
}

void RefreshComponent::setRefreshingBlock(std::function<void()> block) {
    block_ = std::move(block);
    // A new block clears any target-action set before it. Setting a target later does not clear
    // the block, so executeRefreshingCallback then runs both.
    action_.reset();
}

void RefreshComponent::setAutomaticallyChangeAlpha(bool value) {
    automaticallyChangeAlpha_ = value;
    if (!value) {
        setAlpha(1);
    } else if (!isRefreshing()) {
        // While refreshing the alpha is left alone. Otherwise it jumps to the current percent,
        // clamped to 0…1: a 40% pull gives 0.4, and an over-pull of 1.3 gives 1.
        setAlpha(std::clamp(pullingPercent_, 0.0, 1.0));
    }
}

void RefreshComponent::setPullingPercent(double percent) {
    pullingPercent_ = percent;
    // The percent is stored unclamped: above 1 past the full height, negative while the strip is
    // out of view. Only the alpha is clamped.
    if (automaticallyChangeAlpha_ && !isRefreshing()) setAlpha(std::clamp(percent, 0.0, 1.0));
}

void RefreshComponent::followDrag(double pulled, double height) {
    // A drag only moves between Idle and Pulling; Refreshing, WillRefresh and NoMoreData are left
    // as they are. With height 54, a pull of 60 arms the control and a pull of 50 then disarms it.
    if (state() == RefreshState::Idle && pulled >= height) {
        setState(RefreshState::Pulling);
    } else if (state() == RefreshState::Pulling && pulled < height) {
        setState(RefreshState::Idle);
    }
}

std::shared_ptr<Label> RefreshComponent::stateLabel() {
    // The label is made on first use, and both setState and layoutSubviews call this, so the label
    // exists after the first state change or layout.
    if (!stateLabel_) {
        stateLabel_ = makeRefreshLabel(Font::boldSystemFontOfSize(14));
        stateLabel_->setTextColor(Color::white(0.35));
        stateLabel_->setText(title(state_));
        addSubview(stateLabel_);
        setNeedsLayout();
    }
    return stateLabel_;
}

void RefreshComponent::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    // Changing the title of the state being shown updates the label at once; titles of other
    // states show at the next setState.
    if (state == state_ && stateLabel_) stateLabel_->setText(title);
}

std::string RefreshComponent::title(RefreshState state) const {
    auto it = titles_.find(state);
    // A state with no title shows empty text.
    return it == titles_.end() ? std::string{} : it->second;
}

void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    stateLabel()->setText(title(state));
}

void RefreshComponent::layoutSubviews() { stateLabel()->setFrame({0, 0, bounds().width(), bounds().height()}); }

void RefreshComponent::didMoveToSuperview() {
    View::didMoveToSuperview();
    // Unhooking from the previous scroll view first keeps a control that moves between scroll
    // views from being driven by both.
    if (auto old = scrollView_.lock()) old->removeScrollObservers(this);
    auto scroll = std::dynamic_pointer_cast<ScrollView>(superview());
    scrollView_ = scroll;
    // When the new superview is not a scroll view, or there is none, scrollView() returns null and
    // no events arrive.
    if (!scroll) return;
    // The scroll view calls its observers only while their owners live.
    scroll->addScrollObserver(self<RefreshComponent>(), [this](ScrollView::ScrollEvent event) {
        // Only a weak pointer is kept, so the scroll view is locked again at each event.
        auto scrollView = this->scrollView();
        if (!scrollView) return;
        switch (event) {
        case ScrollView::ScrollEvent::DragEnded: scrollViewDidEndDragging(*scrollView); break;
        case ScrollView::ScrollEvent::ContentSizeChanged: scrollViewContentSizeDidChange(*scrollView); break;
        case ScrollView::ScrollEvent::Scrolled: scrollViewDidScroll(*scrollView); break;
        case ScrollView::ScrollEvent::DragBegan: scrollViewWillBeginDragging(*scrollView); break;
        }
    });
    // This runs once right away, so the frame and pulling percent match the current offset before
    // any event arrives.
    scrollViewDidScroll(*scroll);
}

void RefreshComponent::executeRefreshingCallback() {
    // When both are set, the target-action runs before the block.
    if (action_) action_->perform(self<fnd::Object>(), nullptr);
    if (block_) block_();
}

}  // namespace ui
