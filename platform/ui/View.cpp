/*
 * Implements the view tree. A view's geometry is a center, bounds and transform, and its frame is
 * derived from them. Subviews are ordered back to front, and moving a view between parents runs
 * the will/did callbacks for superview and window in a fixed order. setNeedsLayout marks a view
 * and coalesces one asynchronous pass per root, in which the installed Layout is applied before
 * layoutSubviews. Every visual change bumps one global generation counter rather than tracking
 * regions. Hit-testing walks subviews front to back in each view's bounds coordinates.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layout.h"

QD_REGISTER_CLASS_AS(ui::View, "View");

namespace ui {

namespace {

// One counter shared by all views. A reader can tell whether anything was drawn differently since
// it last looked by comparing values.
std::atomic<std::uint64_t> gDisplayGeneration{0};

// Spreads a change of the superview's size over the flexible parts of one
// axis (leading margin, size, trailing margin), in proportion to their
// current lengths, or evenly when they are all zero.
void distribute(double delta, double (&parts)[3], const bool (&flexible)[3]) {
    // Example: delta 100 with a flexible left margin of 50, a flexible width of 150 and a fixed
    // right margin gives total 200, so the margin grows by 25 and the width by 75. With two
    // flexible parts both 0, each grows by 50.
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            total += parts[i];
            ++count;
        }
    }
    if (count == 0) return;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        parts[i] += total > 0 ? delta * parts[i] / total : delta / count;
    }
}

// An arranged view changed what its superview's layout measures: that view
// lays out again, and so does every view with a layout around it.
void tellLayoutsAbove(const View& view) {
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        auto layout = Layout::of(*parent);
        // The walk stops at the first ancestor without a layout. It also stops at one that is
        // applying right now, so the frames a layout sets during its own pass do not mark it again
        // and schedule pass after pass.
        if (!layout || layout->isApplying()) return;
        parent->setNeedsLayout();
    }
}

template <class F>
void forEachCopy(const std::vector<ViewPtr>& views, F&& f) {
    // Callbacks may add or remove subviews, so the walk goes over a copy and never over the
    // changing vector.
    auto copy = views;
    for (const auto& view : copy) f(view);
}

}  // namespace

View::View() = default;

// Bounds start at origin 0,0, and the frame's position is kept as its center.
View::View(const Rect& frame) : bounds_{0, 0, frame.size.width, frame.size.height}, center_{frame.center()} {}

View::~View() = default;

ViewPtr View::selfPtr() const {
    // Needs the view to be held by a shared_ptr already, because shared_from_this is called.
    return std::const_pointer_cast<View>(std::dynamic_pointer_cast<const View>(shared_from_this()));
}

// --- geometry

Rect View::frame() const {
    // The bounds centered on 0,0; the linear part of the transform acts around the center, and
    // then the result is moved to the center plus the translation. Example: bounds 100x50 at
    // center (200, 100) with no transform give the frame 150,75 by 100x50.
    Rect local{-bounds_.size.width / 2, -bounds_.size.height / 2, bounds_.size.width, bounds_.size.height};
    if (transform_.isIdentity()) return local.offsetBy(center_.x, center_.y);
    AffineTransform linear = transform_;
    linear.tx = linear.ty = 0;
    return linear.apply(local).offsetBy(center_.x + transform_.tx, center_.y + transform_.ty);
}

void View::setFrame(const Rect& frame) {
    Size size = frame.size;
    if (!transform_.isIdentity()) {
        // The bounds that, transformed, fill the frame (exact for scales and quarter turns).
        AffineTransform linear = transform_.inverted();
        linear.tx = linear.ty = 0;
        size = linear.apply(Rect{0, 0, frame.size.width, frame.size.height}).size;
    }
    // Only the bounds size changes; the bounds origin is kept.
    center_ = frame.center();
    Size old = bounds_.size;
    bounds_.size = size;
    markDisplayChanged();
    // Size callbacks run only on a real change, so setting the same frame again starts no layout.
    if (!(old == size)) sizeDidChange(old);
}

void View::setBounds(const Rect& bounds) {
    Size old = bounds_.size;
    bounds_ = bounds;
    markDisplayChanged();
    // A change of origin alone only redraws; layout follows the size.
    if (!(old == bounds.size)) sizeDidChange(old);
}

void View::setCenter(Point center) {
    center_ = center;
    markDisplayChanged();
}

void View::setTransform(const AffineTransform& transform) {
    transform_ = transform;
    markDisplayChanged();
}

void View::sizeDidChange(Size oldSize) {
    // Subviews are autoresized first because they need the old size; then this view and the
    // layouts above it are marked, and the hook runs last.
    if (autoresizesSubviews) resizeSubviews(oldSize);
    setNeedsLayout();
    tellLayoutsAbove(*this);
    boundsSizeDidChange(oldSize);
}

void View::resizeSubviews(Size oldSize) {
    forEachCopy(subviews_, [&](const ViewPtr& view) { view->autoresizeInSuperview(oldSize, bounds_.size); });
}

void View::autoresizeInSuperview(Size oldSize, Size newSize) {
    if (autoresizingMask == Autoresizing::None) return;
    Rect f = frame();
    // Each axis is split into three parts within the old superview size. Example: old width 300
    // with x 20 and width 260 gives a right margin of 20; with only FlexibleWidth, a new width of
    // 400 gives the view width 360.
    double h[3] = {f.origin.x, f.size.width, oldSize.width - f.origin.x - f.size.width};
    double v[3] = {f.origin.y, f.size.height, oldSize.height - f.origin.y - f.size.height};
    const bool hFlex[3] = {(autoresizingMask & Autoresizing::FlexibleLeftMargin) != 0,
                           (autoresizingMask & Autoresizing::FlexibleWidth) != 0,
                           (autoresizingMask & Autoresizing::FlexibleRightMargin) != 0};
    const bool vFlex[3] = {(autoresizingMask & Autoresizing::FlexibleTopMargin) != 0,
                           (autoresizingMask & Autoresizing::FlexibleHeight) != 0,
                           (autoresizingMask & Autoresizing::FlexibleBottomMargin) != 0};
    distribute(newSize.width - oldSize.width, h, hFlex);
    distribute(newSize.height - oldSize.height, v, vFlex);
    // The size is clamped at 0 when shrinking would make it negative.
    setFrame({h[0], v[0], std::max(0.0, h[1]), std::max(0.0, v[1])});
}

AffineTransform View::toSuperview() const {
    Point boundsCenter{bounds_.origin.x + bounds_.size.width / 2, bounds_.origin.y + bounds_.size.height / 2};
    // Bounds coordinates are taken to the superview by centering the bounds on 0,0, applying the
    // transform and moving to center_. A bounds origin other than 0,0 therefore shifts the
    // content.
    return AffineTransform::makeTranslation(-boundsCenter.x, -boundsCenter.y)
        .concat(transform_)
        .concat(AffineTransform::makeTranslation(center_.x, center_.y));
}

// Window coordinates are the root view's own coordinates.
AffineTransform View::toRoot() const {
    AffineTransform result;
    // The root's own toSuperview is never applied, because window coordinates are the root's
    // bounds coordinates.
    for (const View* view = this; view->superview(); view = view->superview().get()) {
        result = result.concat(view->toSuperview());
    }
    return result;
}

const View* View::root() const {
    const View* view = this;
    while (auto parent = view->superview()) view = parent.get();
    return view;
}

Point View::convertPointToView(Point point, const ViewPtr& view) const {
    Point inRoot = toRoot().apply(point);
    // A null view means the root's coordinates.
    return view ? view->toRoot().inverted().apply(inRoot) : inRoot;
}

Point View::convertPointFromView(Point point, const ViewPtr& view) const {
    Point inRoot = view ? view->toRoot().apply(point) : point;
    return toRoot().inverted().apply(inRoot);
}

Rect View::convertRectToView(const Rect& rect, const ViewPtr& view) const {
    AffineTransform map = toRoot();
    if (view) map = map.concat(view->toRoot().inverted());
    return map.apply(rect);
}

Rect View::convertRectFromView(const Rect& rect, const ViewPtr& view) const {
    AffineTransform map = view ? view->toRoot() : AffineTransform{};
    // From the source view's coordinates up to the root, then down into this view's coordinates.
    return map.concat(toRoot().inverted()).apply(rect);
}

// --- look

void View::setAlpha(double alpha) {
    // Values outside 0 to 1 are clamped.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    markDisplayChanged();
}

void View::setHidden(bool hidden) {
    const bool changed = hidden_ != hidden;
    hidden_ = hidden;
    markDisplayChanged();
    // A hidden view takes no room in its superview's layout.
    if (changed) tellLayoutsAbove(*this);
}

void View::setBackgroundColor(std::optional<Color> color) {
    backgroundColor_ = std::move(color);
    markDisplayChanged();
}

void View::setClipsToBounds(bool clips) { setDrawn(clipsToBounds_, clips); }

void View::setOpaque(bool opaque) { setDrawn(opaque_, opaque); }

void View::setContentMode(ContentMode mode) { setDrawn(contentMode_, mode); }

namespace {
template <class T, class U>
void setLayerValue(T& field, U&& value) {
    // The generation is bumped only when assignIfChanged reports a change.
    if (assignIfChanged(field, std::forward<U>(value))) View::markDisplayChanged();
}
}  // namespace

void Layer::setCornerRadius(double radius) { setLayerValue(cornerRadius_, radius); }
void Layer::setBorderWidth(double width) { setLayerValue(borderWidth_, width); }
void Layer::setBorderColor(const Color& color) { setLayerValue(borderColor_, color); }
void Layer::setMasksToBounds(bool masks) { setLayerValue(masksToBounds_, masks); }
void Layer::setShadowColor(const std::optional<Color>& color) { setLayerValue(shadowColor_, color); }
void Layer::setShadowOffset(Size offset) { setLayerValue(shadowOffset_, offset); }
void Layer::setShadowOpacity(double opacity) { setLayerValue(shadowOpacity_, opacity); }
void Layer::setShadowRadius(double radius) { setLayerValue(shadowRadius_, radius); }

// The nearest own tint up the superview chain wins; systemBlue is used when none is set.
Color View::tintColor() const {
    for (const View* view = this; view; view = view->superview().get()) {
        if (view->tintColor_) return *view->tintColor_;
    }
    return Color::systemBlueColor();
}

void View::setTintColor(std::optional<Color> color) {
    tintColor_ = std::move(color);
    propagateTintChange();
}

void View::propagateTintChange() {
    tintColorDidChange();
    markDisplayChanged();
    forEachCopy(subviews_, [](const ViewPtr& view) {
        // A subview with its own tint is unaffected, and so is everything below it, so the walk
        // does not descend into it.
        if (!view->tintColor_) view->propagateTintChange();
    });
}

// --- identity

ViewPtr View::viewWithTag(long wanted) {
    // A depth-first search, this view first and then subviews from back to front; the first match
    // wins.
    if (tag == wanted) return selfPtr();
    for (const auto& view : subviews_) {
        if (auto found = view->viewWithTag(wanted)) return found;
    }
    return nullptr;
}

std::string View::description() const {
    std::string text = fnd::format("<%@: frame = %@", className(), toString(frame()));
    if (tag != 0) text += fnd::format("; tag = %ld", tag);
    if (hidden_) text += "; hidden = YES";
    if (alpha_ < 1) text += fnd::format("; alpha = %g", alpha_);
    return text + ">";
}

// --- tree

void View::addSubview(const ViewPtr& view) {
    if (!view) return;
    // Adding a view that is already a subview moves it to the front and does not add it twice.
    if (view->superview().get() == this) {
        bringSubviewToFront(view);
        return;
    }
    attachSubview(view, subviews_.size());
}

void View::insertSubviewAtIndex(const ViewPtr& view, std::size_t index) {
    if (!view) return;
    if (view->superview().get() == this) {
        // Reordering an own subview runs no move callbacks; the index is clamped after removal.
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
        markDisplayChanged();
        return;
    }
    attachSubview(view, std::min(index, subviews_.size()));
}

void View::insertSubviewBelowSubview(const ViewPtr& view, const ViewPtr& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // When the sibling is not a subview, the view goes to the front.
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    if (view && view->superview().get() == this) {
        auto own = static_cast<std::size_t>(std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin());
        // Taking the view out from before the sibling shifts the sibling left by one. Example:
        // inserting A below C in [A, B, C] gives index 2, then 1, and the result is [B, A, C].
        if (own < index) --index;
    }
    insertSubviewAtIndex(view, index);
}

void View::insertSubviewAboveSubview(const ViewPtr& view, const ViewPtr& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    if (view && view->superview().get() == this) {
        auto own = static_cast<std::size_t>(std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin());
        // The same shift as below. Example: inserting A above B in [A, B, C] gives index 2, then
        // 1, and the result is [B, A, C].
        if (own < index) --index;
    }
    insertSubviewAtIndex(view, index);
}

void View::attachSubview(const ViewPtr& view, std::size_t index) {
    // A view cannot be added to itself or to one of its own descendants, which would make a cycle.
    if (view.get() == this || isDescendantOfView(view.get())) {
        fnd::log("View: refusing to add %@ inside itself", view->className());
        return;
    }
    ViewPtr me = selfPtr();
    // Holds the view while it is erased from its old parent, whose vector may own the last strong
    // reference.
    ViewPtr keep = view;
    ViewPtr oldWindow = view->window();
    ViewPtr newWindow = window();
    // The window changes whenever the two roots differ as windows, including moves into or out of
    // one.
    bool windowChanges = oldWindow != newWindow;

    view->willMoveToSuperview(me);
    if (windowChanges) view->propagateWillMoveToWindow(newWindow);
    if (auto old = view->superview()) {
        old->willRemoveSubview(view);
        auto& siblings = old->subviews_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), view));
        old->setNeedsLayout();
    }
    // A first responder inside the view is forced to resign when the view leaves a window.
    if (windowChanges && oldWindow) view->endEditing(true);
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    view->superview_ = me;
    if (windowChanges) view->propagateDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view);
    // A view without its own tint now inherits a possibly different one.
    if (!view->tintColor_) view->propagateTintChange();
    setNeedsLayout();
    markDisplayChanged();
}

void View::removeFromSuperview() {
    ViewPtr parent = superview();
    if (!parent) return;
    // Keeps this view alive across the erase from the parent's vector.
    ViewPtr me = selfPtr();
    ViewPtr oldWindow = window();
    parent->willRemoveSubview(me);
    willMoveToSuperview(nullptr);
    if (oldWindow) propagateWillMoveToWindow(nullptr);
    endEditing(true);
    auto& siblings = parent->subviews_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), me));
    superview_.reset();
    if (oldWindow) propagateDidMoveToWindow();
    didMoveToSuperview();
    parent->setNeedsLayout();
    markDisplayChanged();
}

void View::bringSubviewToFront(const ViewPtr& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The last subview is the frontmost and is hit-tested first.
    std::rotate(it, it + 1, subviews_.end());
    markDisplayChanged();
}

void View::sendSubviewToBack(const ViewPtr& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(subviews_.begin(), it, it + 1);
    markDisplayChanged();
}

void View::exchangeSubviewAtIndex(std::size_t a, std::size_t b) {
    // An index out of range does nothing.
    if (a >= subviews_.size() || b >= subviews_.size()) return;
    std::swap(subviews_[a], subviews_[b]);
    markDisplayChanged();
}

bool View::isDescendantOfView(const View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview().get()) {
        if (v == view) return true;
    }
    return false;
}

ViewPtr View::window() const {
    const View* top = root();
    // Null unless the root reports itself as a window.
    return top->isWindow() ? top->selfPtr() : nullptr;
}

void View::addWindowObserver(const std::shared_ptr<WindowObserver>& observer) {
    if (observer) windowObservers_.push_back(observer);
}

void View::removeWindowObserver(const std::shared_ptr<WindowObserver>& observer) {
    std::erase_if(windowObservers_, [&](const std::weak_ptr<WindowObserver>& held) {
        auto current = held.lock();
        // Freed observers are pruned at the same time.
        return !current || current == observer;
    });
}

void View::propagateWillMoveToWindow(const ViewPtr& newWindow) {
    // The observer list is copied, so observers may remove themselves; observers are told before
    // the view's own hook and the view before its subviews.
    for (const auto& held : std::vector(windowObservers_)) {
        if (auto observer = held.lock()) observer->viewWillMoveToWindow(*this, newWindow);
    }
    willMoveToWindow(newWindow);
    forEachCopy(subviews_, [&](const ViewPtr& view) { view->propagateWillMoveToWindow(newWindow); });
}

void View::propagateDidMoveToWindow() {
    for (const auto& held : std::vector(windowObservers_)) {
        if (auto observer = held.lock()) observer->viewDidMoveToWindow(*this);
    }
    didMoveToWindow();
    forEachCopy(subviews_, [](const ViewPtr& view) { view->propagateDidMoveToWindow(); });
}

// --- layout

void View::setNeedsLayout() {
    needsLayout_ = true;
    scheduleLayoutPass();
}

void View::scheduleLayoutPass() {
    // The pass belongs to the root, so any number of marks in one tree schedule a single pass.
    View* top = const_cast<View*>(root());
    // Not yet owned by a shared pointer (still being constructed): the first
    // layoutIfNeeded or a later change does the work.
    if (top->layoutPassPending_ || top->weak_from_this().expired()) return;
    top->layoutPassPending_ = true;
    fnd::dispatchAsyncMain(top, [top] {
        // The flag is cleared before the pass, so changes made during it schedule another one.
        top->layoutPassPending_ = false;
        top->layoutIfNeeded();
    });
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        needsLayout_ = false;
        // The installed layout places the subviews before the view's own layoutSubviews runs.
        if (auto layout = Layout::of(*this)) layout->applyTo(*this);
        layoutSubviews();
    }
    // Recursion visits every subview whether or not this view was marked, because a descendant may
    // be.
    forEachCopy(subviews_, [](const ViewPtr& view) { view->layoutIfNeeded(); });
}

Size View::sizeThatFits(Size size) const {
    if (auto layout = Layout::of(*this)) return layout->sizeThatFits(*this, size);
    return bounds_.size;
}

void View::sizeToFit() {
    Rect f = frame();
    // The origin stays and the current size is offered as the proposal.
    setFrame({f.origin, sizeThatFits(bounds_.size)});
}

// --- display

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    markDisplayChanged();
}

std::uint64_t View::displayGeneration() { return gDisplayGeneration.load(); }

void View::markDisplayChanged() { ++gDisplayGeneration; }

// --- touches

ViewPtr View::hitTest(Point point, const std::shared_ptr<Event>& event) {
    // A hidden, non-interactive or nearly transparent view blocks hits for its whole subtree.
    if (hidden_ || !userInteractionEnabled || alpha_ < 0.01) return nullptr;
    // Bounds are checked first, so parts of subviews outside this view's bounds are never hit.
    if (!pointInside(point, event)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const ViewPtr& view = *it;
        // The point is taken into the subview's bounds coordinates before it is tested.
        Point local = view->toSuperview().inverted().apply(point);
        if (auto hit = view->hitTest(local, event)) return hit;
    }
    return selfPtr();
}

bool View::pointInside(Point point, const std::shared_ptr<Event>& event) const {
    (void)event;
    return bounds_.contains(point);
}

std::shared_ptr<Responder> View::nextResponder() const {
    // The view's controller comes before the superview in the responder chain.
    if (auto controller = viewController_.lock()) return controller;
    return superview();
}

bool View::endEditing(bool force) {
    auto responder = std::dynamic_pointer_cast<View>(Responder::currentFirstResponder());
    // Only a first responder inside this subtree is asked; otherwise the answer is true.
    if (!responder || !responder->isDescendantOfView(this)) return true;
    if (force) {
        responder->forceResignFirstResponder();
        return true;
    }
    return responder->resignFirstResponder();
}

// --- gestures

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer belongs to one view, so it is first taken off any other view.
    if (auto previous = recognizer->view(); previous && previous.get() != this) {
        previous->removeGestureRecognizer(recognizer);
    }
    // Adding the same recognizer twice does not list it twice.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end()) {
        recognizers_.push_back(recognizer);
    }
    recognizer->attachToView({}, selfPtr());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    // A recognizer not on this view is left alone.
    if (it == recognizers_.end()) return;
    recognizers_.erase(it);
    recognizer->attachToView({}, nullptr);
}

// --- associated objects

void View::setAssociatedObject(const void* key, fnd::ObjectPtr object) {
    // A null object clears the key.
    if (object) {
        associated_[key] = std::move(object);
    } else {
        associated_.erase(key);
    }
}

fnd::ObjectPtr View::associatedObject(const void* key) const {
    auto it = associated_.find(key);
    return it == associated_.end() ? nullptr : it->second;
}

}  // namespace ui
