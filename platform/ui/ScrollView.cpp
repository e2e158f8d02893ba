/*
 * Implements a scrolling view whose content offset is the origin of its bounds, so every offset
 * change passes through setBounds, which notifies observers and the delegate. A pan recognizer,
 * installed once the view is owned by a shared pointer, drives beginDrag, dragTo and endDrag.
 * endDrag picks a resting point (a neighbouring page, or a glide target) and hands it to
 * animateOffset, which runs a ScrollAnimation. animation_, animationTarget_, decelerating_ and
 * zooming_ are shared by code scrolls, post-drag glides and animated zoom, and stopScrollAnimation
 * clears them together. The run loop's tracking mode is pushed for a drag and popped when the drag
 * and any glide after it end.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/OwnerBoundAnswer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollAnimation.h"

QD_REGISTER_CLASS_AS(ui::ScrollView, "ScrollView");

namespace ui {

namespace {

// Below this speed (points per second) a released drag comes to rest at once.
constexpr double kMinimumFlickSpeed = 50;
// A finger held still this long before lifting has no speed left.
constexpr double kStillTime = 0.15;
// Speed with which a released page drag goes on to the next page.
constexpr double kPageFlickSpeed = 300;
// Shortest duration of any post-drag settle, and the longest a glide may last, in seconds.
constexpr double kBounceBackDuration = 0.3;
constexpr double kMaximumDecelerationTime = 2.5;

// When low exceeds high, low wins; maximumContentOffset keeps high at least low.
double clampAxis(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// Past an edge the content follows the finger at half speed.
double rubberBand(double raw, double low, double high) {
    // Example: low 0 and raw -40 give -20, half the overshoot.
    if (raw < low) return low + (raw - low) / 2;
    if (raw > high) return high + (raw - high) / 2;
    return raw;
}

}  // namespace

ScrollView::ScrollView() : ScrollView(Rect{}) {}

// Clips so that content scrolled outside the bounds is not drawn.
ScrollView::ScrollView(const Rect& frame) : View(frame), pan_(std::make_shared<PanGestureRecognizer>()) {
    setClipsToBounds(true);
}

// Stops any motion and pops the tracking mode if a drag or glide still holds it, so the run loop
// is not left in tracking mode.
ScrollView::~ScrollView() {
    if (animation_) animation_->stop();
    popTrackingMode();
}

std::shared_ptr<ScrollView> ScrollView::selfScrollView() const {
    return std::static_pointer_cast<ScrollView>(selfPtr());
}

// --- content

void ScrollView::setContentSize(Size size) {
    // An equal size returns early, so observers hear only of real changes.
    if (size == contentSize_) return;
    contentSize_ = size;
    markDisplayChanged();
    notifyObservers(ScrollEvent::ContentSizeChanged);
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
    contentInset_ = insets;
    markDisplayChanged();
}

void ScrollView::setBounds(const Rect& bounds) {
    // The old offset is read before the bounds change; only a change of origin counts as a scroll,
    // so a resize alone notifies nobody.
    Point old = contentOffset();
    View::setBounds(bounds);
    if (old == bounds.origin) return;
    contentOffsetDidChange();
    notifyObservers(ScrollEvent::Scrolled);
    if (auto d = delegate()) d->scrollViewDidScroll(selfScrollView());
}

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    b.origin = offset;
    setBounds(b);
}

// An animated change runs through animateOffset; the delegate hears
// scrollViewDidEndScrollingAnimation when the motion completes, not when it is stopped.
void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    if (offset == contentOffset()) {
        // Already there: a scroll by code still under way would carry the
        // content away from where it was now asked to be. A glide or a
        // bounce after a drag is the person's and goes on.
        if (!zooming_ && !decelerating_) stopScrollAnimation();
        return;
    }
    animateOffset(offset, kScrollAnimationDuration, false, fnd::bindToOwner<>(this, [this] {
                      if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(selfScrollView());
                  }));
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    Size size = bounds().size;
    auto axis = [](double current, double extent, double low, double high) {
        if (low < current) return low;
        if (high > current + extent) return std::max(low, high - extent);
        return current;
    };
    Point target{axis(offset.x, size.width, rect.minX(), rect.maxX()),
                 axis(offset.y, size.height, rect.minY(), rect.maxY())};
    // The target is clamped so the offset stays within the content and its insets.
    setContentOffset(clampOffset(target), animated);
}

// The lowest offset lets the left and top insets show before the content.
Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    Point low = minimumContentOffset();
    Size size = bounds().size;
    // The highest offset brings the content's far edge plus its right or bottom inset to the
    // view's edge, never below the minimum, so content smaller than the view cannot scroll.
    // Example: content height 500, bottom inset 0, bounds height 300 give 200.
    return {std::max(low.x, contentSize_.width + contentInset_.right - size.width),
            std::max(low.y, contentSize_.height + contentInset_.bottom - size.height)};
}

Point ScrollView::clampOffset(Point offset) const {
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

bool ScrollView::scrollsHorizontally() const {
    // True when the content plus its insets is wider than the view, or when bouncing is forced on
    // this axis.
    return alwaysBounceHorizontal || contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::scrollsVertically() const {
    return alwaysBounceVertical || contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

// --- motion on the clock

void ScrollView::stopScrollAnimation() {
    // Clears every kind of motion at once: code scroll, glide and zoom. A glide that ends here
    // also releases the tracking mode, unless a drag still holds it.
    if (animation_) animation_->stop();
    animation_.reset();
    animationTarget_.reset();
    zooming_ = false;
    if (decelerating_) {
        decelerating_ = false;
        if (!dragging_) popTrackingMode();
    }
}

void ScrollView::keepOffsetWithinContent() {
    // While dragging, going past the edges is wanted for the rubber band, so nothing is clamped.
    if (dragging_) return;
    Point clamped = clampOffset(contentOffset());
    if (clamped == contentOffset()) return;
    // An offset outside the content stops any motion and jumps back within bounds at once.
    stopScrollAnimation();
    setContentOffset(clamped);
}

// Each step moves the offset by the step's share of the way, so an offset
// set by code meanwhile (a carousel re-centring itself) shifts the rest of
// the motion instead of being undone.
void ScrollView::animateOffset(Point target, double duration, bool easeOut, std::function<void()> completion) {
    stopScrollAnimation();
    Point from = contentOffset();
    // done holds the progress the previous step reached; all steps share it.
    auto done = std::make_shared<double>(0.0);
    auto step = fnd::bindToOwner<double>(this, [this, from, target, done](double p) {
        auto along = [&](double f, double t, double q) { return f + (t - f) * q; };
        Rect b = bounds();
        // shift is how far the bounds now are from where the previous step put them, with float
        // noise zeroed. Example: from 0 to 100, the previous step at 0.5 put 50, and code moved it
        // to 60; shift is 10, so progress 0.8 gives 90.
        Point shift{b.origin.x - along(from.x, target.x, *done), b.origin.y - along(from.y, target.y, *done)};
        if (std::abs(shift.x) < 1e-6) shift.x = 0;
        if (std::abs(shift.y) < 1e-6) shift.y = 0;
        *done = p;
        b.origin = {along(from.x, target.x, p) + shift.x, along(from.y, target.y, p) + shift.y};
        setBounds(b);
    });
    // finish holds the view weakly: it clears the motion state only if the view still exists, then
    // runs the completion either way.
    std::weak_ptr<ScrollView> weak = selfScrollView();
    auto finish = [weak, completion = std::move(completion)] {
        if (auto self = weak.lock()) {
            self->animation_.reset();
            self->animationTarget_.reset();
        }
        if (completion) completion();
    };
    // animationTarget_ is what pagingStart reads when a finger catches this motion.
    animationTarget_ = target;
    animation_ =
        ScrollAnimation::start(duration, easeOut ? ScrollAnimation::Curve::EaseOut : ScrollAnimation::Curve::EaseInOut,
                               std::move(step), std::move(finish));
}

// --- dragging

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // The pan recognizer is toggled with the flag, so drags stop or resume with it.
    pan_->setEnabled(enabled);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    ensureGestureRecognizers();
    return pan_;
}

void ScrollView::ensureGestureRecognizers() {
    // Installs once, and only when the view is owned by a shared pointer, because the handlers
    // hold weak references to it. Until then it is tried again on the next hit test, superview
    // move or recognizer request.
    if (recognizersInstalled_ || weak_from_this().expired()) return;
    recognizersInstalled_ = true;
    installGestureRecognizers();
}

void ScrollView::installGestureRecognizers() {
    std::weak_ptr<ScrollView> weak = selfScrollView();
    std::weak_ptr<PanGestureRecognizer> weakPan = pan_;
    // A move along an axis this view cannot scroll is left to the views
    // further out: a vertical page inside a sideways pager lets the pager
    // take a sideways swipe.
    pan_->mayBegin = fnd::bindToOwnerOr<PanGestureRecognizer&>(weak, false, [this](PanGestureRecognizer& pan) {
        // A mostly sideways move begins only if this view scrolls horizontally, and otherwise only
        // if it scrolls vertically; a tie counts as sideways.
        Point move = pan.translationInView(selfScrollView());
        return std::abs(move.x) >= std::abs(move.y) ? scrollsHorizontally() : scrollsVertically();
    });
    pan_->addTarget(TargetAction::block(
        [weak, weakPan](const fnd::ObjectPtr&) {
            auto self = weak.lock();
            auto pan = weakPan.lock();
            if (self && pan) self->handlePan(pan);
        },
        "handlePan:"));
    addGestureRecognizer(pan_);
}

ViewPtr ScrollView::hitTest(Point point, const std::shared_ptr<Event>& event) {
    ensureGestureRecognizers();
    // Refreshed on every hit test, so a change to canCancelContentTouches applies from the next
    // touch.
    pan_->cancelsTouchesInView = canCancelContentTouches;
    return View::hitTest(point, event);
}

void ScrollView::didMoveToSuperview() {
    View::didMoveToSuperview();
    ensureGestureRecognizers();
}

void ScrollView::handlePan(const std::shared_ptr<PanGestureRecognizer>& pan) {
    using State = GestureRecognizerState;
    switch (pan->state()) {
    case State::Began:
        // If shouldBeginDragging refuses, dragging_ stays false and the later Changed and Ended
        // states are ignored.
        if (!shouldBeginDragging()) return;
        beginDrag();
        dragTo(pan->translationInView(selfPtr()));
        break;
    case State::Changed:
        if (dragging_) dragTo(pan->translationInView(selfPtr()));
        break;
    case State::Ended:
    case State::Cancelled:
        // A cancelled pan ends with zero velocity, so it settles without a flick.
        if (dragging_) endDrag(pan->state() == State::Ended ? pan->velocityInView(selfPtr()) : Point{});
        break;
    default: break;
    }
}

Point ScrollView::pagingStart() const {
    // A finger that catches a page still settling (the glide after a swipe,
    // a move of one page by code) counts from the page it was going to: two
    // quick swipes turn two pages, however far the first glide had got.
    // Farther moves (a jump across many pages) count from where it stands.
    Point offset = contentOffset();
    // Example: page width 320, a glide heading for 640 and now at 500 are within one page of each
    // other, so the drag counts from 640.
    if (!animationTarget_) return offset;
    Size page = bounds().size;
    auto near = [](double from, double to, double size) { return std::abs(to - from) <= size; };
    return near(offset.x, animationTarget_->x, page.width) && near(offset.y, animationTarget_->y, page.height)
               ? *animationTarget_
               : offset;
}

void ScrollView::beginDrag() {
    // Read before the animation is stopped, because stopping clears animationTarget_.
    pageStartOffset_ = pagingStart();
    stopScrollAnimation();  // a finger stops a moving content where it is
    decelerating_ = false;
    tracking_ = true;
    dragging_ = true;
    dragStartOffset_ = contentOffset();
    lock_ = Lock::None;
    pushTrackingMode();
    notifyObservers(ScrollEvent::DragBegan);
    if (auto d = delegate()) d->scrollViewWillBeginDragging(selfScrollView());
}

void ScrollView::dragTo(Point translation) {
    lastDragMoveTime_ = fnd::RunLoop::main().now();
    if (directionalLockEnabled && lock_ == Lock::None) {
        // The lock is chosen from the first movement and kept for the rest of the drag.
        lock_ = std::abs(translation.x) >= std::abs(translation.y) ? Lock::Horizontal : Lock::Vertical;
    }
    Point low = minimumContentOffset();
    Point high = maximumContentOffset();
    // Each axis follows the finger from where the drag began; an axis that cannot scroll or is
    // locked out keeps its offset. Example: a start at 100 and a finger moved +30 give 70.
    auto axis = [&](bool scrolls, bool locked, double start, double delta, double lo, double hi, double current) {
        if (!scrolls || locked) return current;
        double raw = start - delta;
        return bounces ? rubberBand(raw, lo, hi) : clampAxis(raw, lo, hi);
    };
    Point offset = contentOffset();
    Rect b = bounds();
    b.origin = {axis(scrollsHorizontally(), lock_ == Lock::Vertical, dragStartOffset_.x, translation.x, low.x, high.x,
                     offset.x),
                axis(scrollsVertically(), lock_ == Lock::Horizontal, dragStartOffset_.y, translation.y, low.y, high.y,
                     offset.y)};
    setBounds(b);
}

Point ScrollView::settleTarget(Point contentVelocity, bool& decelerate) const {
    Point offset = contentOffset();
    Point target = offset;
    if (pagingEnabled) {
        Size page = bounds().size;
        // The drag is measured from the page it counts from: one caught on
        // its way to a page moves on as if that page had already arrived.
        auto axis = [](double current, double dragStart, double pageStart, double velocity, double pageSize) {
            if (pageSize <= 0) return current;
            // Example: page 320, pageStart 320, drag start 320, now at 450: position 1.41 and
            // startPage 1. At velocity 0 this rounds to page 1 (320); at velocity 400 ceil gives
            // page 2 (640).
            double position = (current + pageStart - dragStart) / pageSize;
            double startPage = std::floor(pageStart / pageSize + 0.5);
            double wanted = velocity > kPageFlickSpeed    ? std::ceil(position)
                            : velocity < -kPageFlickSpeed ? std::floor(position)
                                                          : std::floor(position + 0.5);
            // A flick turns one page at most.
            return clampAxis(wanted, startPage - 1, startPage + 1) * pageSize;
        };
        target = {axis(offset.x, dragStartOffset_.x, pageStartOffset_.x, contentVelocity.x, page.width),
                  axis(offset.y, dragStartOffset_.y, pageStartOffset_.y, contentVelocity.y, page.height)};
    } else {
        // decelerationRate is the share of speed kept each millisecond, so the glide covers
        // v/1000·r/(1−r). Example: r 0.998 and v 1000 give 499 points.
        double perMs = std::clamp(decelerationRate, 0.5, 0.9999);
        auto axis = [perMs](double current, double velocity) {
            if (std::abs(velocity) < kMinimumFlickSpeed) return current;
            return current + velocity / 1000.0 * perMs / (1 - perMs);
        };
        target = {axis(offset.x, contentVelocity.x), axis(offset.y, contentVelocity.y)};
    }
    target = clampOffset(target);
    // decelerate is true whenever the clamped target differs from the offset, including a bounce
    // back from past an edge with no speed.
    decelerate = !(target == offset);
    return target;
}

void ScrollView::endDrag(Point fingerVelocity) {
    tracking_ = false;
    notifyObservers(ScrollEvent::DragEnded);
    double now = fnd::RunLoop::main().now();
    // A finger that stopped for longer than kStillTime before lifting settles with no speed.
    if (now - lastDragMoveTime_ > kStillTime) fingerVelocity = {};
    // Content moves opposite to the finger, so velocity is negated; locked-out or non-scrolling
    // axes get zero.
    Point velocity{scrollsHorizontally() && lock_ != Lock::Vertical ? -fingerVelocity.x : 0,
                   scrollsVertically() && lock_ != Lock::Horizontal ? -fingerVelocity.y : 0};
    bool decelerate = false;
    settleTarget(velocity, decelerate);
    auto self = selfScrollView();
    // The delegate hears this while dragging_ is still true.
    if (auto d = delegate()) d->scrollViewDidEndDragging_willDecelerate(self, decelerate);
    dragging_ = false;
    // The delegate may have changed the insets (a refresh header holding the
    // content open): the content settles within the new ones.
    bool unused = false;
    Point target = settleTarget(velocity, unused);
    if (!decelerate) {
        popTrackingMode();
        return;
    }
    // Paging settles in the bounce-back time. A glide lasts until its speed decays to
    // kMinimumFlickSpeed: ln(50/speed)/(1000·ln r), at most 2.5 s and at least 0.3 s. Example:
    // speed 1000 and r 0.998 give about 1.5 s.
    double duration = kBounceBackDuration;
    if (!pagingEnabled) {
        double speed = std::hypot(velocity.x, velocity.y);
        double perMs = std::clamp(decelerationRate, 0.5, 0.9999);
        if (speed > kMinimumFlickSpeed) {
            duration =
                std::min(kMaximumDecelerationTime, std::log(kMinimumFlickSpeed / speed) / (1000 * std::log(perMs)));
        }
        duration = std::max(duration, kBounceBackDuration);
    }
    animateOffset(target, duration, true, fnd::bindToOwner<>(this, [this] {
                      decelerating_ = false;
                      popTrackingMode();
                      if (auto d = delegate()) d->scrollViewDidEndDecelerating(selfScrollView());
                  }));
    // Set after animateOffset, because animateOffset starts with stopScrollAnimation, which would
    // clear it and pop the tracking mode.
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(self);
}

void ScrollView::pushTrackingMode() {
    // The flag keeps pushes and pops paired: repeated calls change the mode at most once.
    if (trackingModePushed_) return;
    trackingModePushed_ = true;
    fnd::RunLoop::main().pushMode(fnd::RunLoopMode::Tracking);
}

void ScrollView::popTrackingMode() {
    if (!trackingModePushed_) return;
    trackingModePushed_ = false;
    fnd::RunLoop::main().popMode();
}

// --- observers

void ScrollView::addScrollObserver(const std::shared_ptr<fnd::Object>& owner, ScrollObserver observer) {
    // The raw pointer is kept as identity, so removeScrollObservers can match an owner even after
    // its weak reference has expired.
    observers_.push_back({owner, owner.get(), std::move(observer)});
}

void ScrollView::removeScrollObservers(const fnd::Object* owner) {
    std::erase_if(observers_, [owner](const Observer& o) { return o.identity == owner; });
}

void ScrollView::notifyObservers(ScrollEvent event) {
    // Expired owners are dropped first. Callbacks run over a copy, so an observer may add or
    // remove observers during its call, and each owner is locked alive while called.
    std::erase_if(observers_, [](const Observer& o) { return o.owner.expired(); });
    auto copy = observers_;
    for (const auto& observer : copy) {
        if (auto owner = observer.owner.lock()) observer.call(event);
    }
}

// --- zooming

void ScrollView::setZoomScale(double scale) { setZoomScale(scale, false); }

void ScrollView::setZoomScale(double scale, bool animated) {
    auto d = delegate();
    auto self = selfScrollView();
    auto view = d ? d->viewForZoomingInScrollView(self) : nullptr;
    if (!view) return;
    // When the maximum is below the minimum, it is raised to the minimum, so the scale lands on
    // the minimum.
    double target = clampAxis(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
    // Without animation, or with no change, the zoom applies at once; an animated zoom replaces
    // any running scroll motion.
    if (!animated || target == zoomScale_) {
        applyZoom(target);
        return;
    }
    stopScrollAnimation();
    double from = zoomScale_;
    zooming_ = true;
    animation_ = ScrollAnimation::start(
        kScrollAnimationDuration, ScrollAnimation::Curve::EaseInOut,
        fnd::bindToOwner<double>(this, [this, from, target](double p) { applyZoom(from + (target - from) * p); }),
        fnd::bindToOwner<>(this, [this, target] {
            animation_.reset();
            // zooming_ is cleared before the delegate hears that zooming ended.
            zooming_ = false;
            auto me = selfScrollView();
            auto d = delegate();
            auto view = d ? d->viewForZoomingInScrollView(me) : nullptr;
            if (d) d->scrollViewDidEndZooming_withView_atScale(me, view, target);
        }));
}

void ScrollView::applyZoom(double scale) {
    auto d = delegate();
    auto self = selfScrollView();
    auto view = d ? d->viewForZoomingInScrollView(self) : nullptr;
    if (!view) return;
    zoomScale_ = scale;
    Size size = view->bounds().size;
    // The view is scaled about its center, then recentred so its scaled frame starts at the
    // content origin; the content size becomes the scaled size. Example: 200×100 at scale 2 gives
    // center 200,100 and content 400×200.
    view->setTransform(AffineTransform::makeScale(scale, scale));
    view->setCenter({size.width * scale / 2, size.height * scale / 2});
    setContentSize({size.width * scale, size.height * scale});
    if (d) d->scrollViewDidZoom(self);
}

// --- scroll to top

bool ScrollView::scrollToTop() {
    auto self = selfScrollView();
    auto d = delegate();
    // Refused when scrollsToTop is off or the delegate declines; with no delegate it proceeds.
    if (!scrollsToTop || (d && !d->scrollViewShouldScrollToTop(self))) return false;
    // Only the vertical offset changes, to the one that shows the top inset.
    Point target{contentOffset().x, -contentInset_.top};
    auto done = fnd::bindToOwner<>(this, [this] {
        if (auto d = delegate()) d->scrollViewDidScrollToTop(selfScrollView());
    });
    // Already at the top: the delegate is told at once and the call still reports success.
    if (target == contentOffset()) {
        done();
        return true;
    }
    animateOffset(target, kScrollAnimationDuration, false, done);
    return true;
}

}  // namespace ui
