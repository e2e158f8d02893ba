// A scroll view: a window onto content larger than itself. The content
// offset is the origin of the bounds; content size and insets set how far it
// may go. It moves by code (setContentOffset, animated or not), by a finger
// (its own pan gesture recognizer: drags, flicks, bounces, paging) and by
// zooming one content view between a minimum and a maximum scale.
//
// Time. Every motion that is not immediate — animated scrolls, decelerations,
// page settling, bounces back and animated zooms — steps on the main run
// loop's clock and sends didScroll (or didZoom) as it goes. While a finger
// drags, and until the deceleration that follows it ends, the run loop runs
// in the tracking mode, so default-mode timers wait (as on the platform).
//
// Delegate callbacks come in the platform's order (ScrollViewDelegate.h).
// The delegate is held weakly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {

class PanGestureRecognizer;
class ScrollAnimation;

class ScrollView : public View {
public:
    // Flick deceleration: the share of the speed kept per millisecond.
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;
    // The time a programmatic animated scroll or a page settling takes.
    static constexpr double kScrollAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    // --- content
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Moves at once (stopping any motion in progress) and sends didScroll when it changed.
    void setContentOffset(Point offset);
    // Animated: moves on the run loop's clock, didScroll on every step, then
    // didEndScrollingAnimation. To where the content already is: a scroll by
    // code under way stops there. Not animated: as setContentOffset(offset).
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    // Scrolls as little as needed to show the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);
    // The range the offset rests in: from (−left, −top) to the far edges of
    // the content plus the insets (never below the minimum).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // --- behaviour
    bool pagingEnabled = false;
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    EdgeInsets scrollIndicatorInsets;
    // A drag moves along one axis only: the one it started along.
    bool directionalLockEnabled = false;
    bool scrollsToTop = true;
    bool canCancelContentTouches = true;
    bool delaysContentTouches = true;
    double decelerationRate = kDecelerationRateNormal;
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);

    // --- state
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isZooming() const { return zooming_; }
    // Whether the content is moving by itself: a glide, a page settling, a
    // bounce, a scroll or zoom by code.
    bool isAnimating() const { return animation_ != nullptr; }
    // A programmatic scroll, a deceleration, a page settling or a bounce is under way.
    bool isScrollAnimating() const { return animation_ != nullptr; }

    // --- zooming
    double minimumZoomScale = 1;
    double maximumZoomScale = 1;
    bool bouncesZoom = true;
    double zoomScale() const { return zoomScale_; }
    // Clamped to [minimumZoomScale, maximumZoomScale]; does nothing without a
    // view for zooming. Scales that view about its top-left corner and
    // sets the content size to its scaled size; didZoom follows (on every
    // step when animated, then didEndZooming).
    void setZoomScale(double scale);
    void setZoomScale(double scale, bool animated);

    // The status bar was tapped: when scrollsToTop and the delegate agrees,
    // scrolls animated to the top, then sends didScrollToTop. True when it scrolled.
    bool scrollToTop();

    // The recognizer that drags the content (the platform's panGestureRecognizer).
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    // Listeners besides the delegate (pull-to-refresh controls): they hear
    // every offset change, and the start and end of each drag (the end before
    // the content settles), and every change of the content's size, for as
    // long as their owner lives.
    enum class ScrollEvent { Scrolled, DragBegan, DragEnded, ContentSizeChanged };
    using ScrollObserver = std::function<void(ScrollEvent event)>;
    void addScrollObserver(const std::shared_ptr<fnd::Object>& owner, ScrollObserver observer);
    void removeScrollObservers(const fnd::Object* owner);

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    void setBounds(const Rect& bounds) override;
    ViewPtr hitTest(Point point, const std::shared_ptr<Event>& event) override;
    void didMoveToSuperview() override;

protected:
    // Called after every change of the content offset, before the delegate hears didScroll.
    virtual void contentOffsetDidChange() {}
    // Adds the scroll view's recognizers (once, when the view first lives in
    // a shared pointer and meets touches or a superview). Subclasses that add
    // recognizers which must see touches before the drag add them first,
    // then call up.
    virtual void installGestureRecognizers();
    // Whether a drag may start now (the table refuses while it swipes a row).
    virtual bool shouldBeginDragging() { return true; }
    std::shared_ptr<ScrollView> selfScrollView() const;
    // Stops any running motion without its completion callbacks.
    void stopScrollAnimation();
    // After the content shrank under an offset past its end: back inside at
    // once (any glide stops), unless a finger holds the content.
    void keepOffsetWithinContent();

private:
    void ensureGestureRecognizers();
    void handlePan(const std::shared_ptr<PanGestureRecognizer>& pan);
    void beginDrag();
    void dragTo(Point translation);
    void endDrag(Point fingerVelocity);
    Point settleTarget(Point contentVelocity, bool& decelerate) const;
    // Where a paging drag counts its one page from (see beginDrag).
    Point pagingStart() const;
    Point clampOffset(Point offset) const;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    void animateOffset(Point target, double duration, bool easeOut, std::function<void()> completion);
    void pushTrackingMode();
    void popTrackingMode();
    void applyZoom(double scale);
    void notifyObservers(ScrollEvent event);

    Size contentSize_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool zooming_ = false;
    bool trackingModePushed_ = false;
    bool recognizersInstalled_ = false;
    double zoomScale_ = 1;
    Point dragStartOffset_;
    Point pageStartOffset_;
    // Where the running offset animation is going (none for a zoom).
    std::optional<Point> animationTarget_;
    double lastDragMoveTime_ = 0;
    enum class Lock { None, Horizontal, Vertical } lock_ = Lock::None;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<ScrollAnimation> animation_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    struct Observer {
        std::weak_ptr<fnd::Object> owner;
        const fnd::Object* identity;
        ScrollObserver call;
    };
    std::vector<Observer> observers_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace ui
