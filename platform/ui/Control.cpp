/*
 * Keeps an ordered list of target-action entries, each with an event mask, and drives it from
 * touch handling. Each touch method updates the highlighted, tracking and inside flags, calls the
 * tracking hooks, then sends the matching events through sendActionsForControlEvents. The state
 * setters change a flag only when it differs, then mark the display changed and call
 * stateDidChange. Removal clears event bits and drops entries left with none, so every stored
 * entry listens to at least one event.
 */
#include "platform/ui/Control.h"

#include <algorithm>

QD_REGISTER_CLASS_AS(ui::Control, "Control");

namespace ui {

namespace {
// How far outside its bounds a finger may go and still count as inside.
constexpr double kTrackingMargin = 70;
}  // namespace

// --- target-action

void Control::addTarget(TargetAction action, ControlEvents events) {
    for (auto& entry : entries_) {
        // A repeated action merges its events into the existing entry, so it still fires only once
        // per send.
        if (entry.action.sameAs(action)) {
            entry.events |= events;
            return;
        }
    }
    entries_.push_back({std::move(action), events});
}

void Control::removeWhere(const std::function<bool(const Entry&)>& matches, ControlEvents events) {
    for (auto& entry : entries_) {
        if (matches(entry)) entry.events &= ~events;
    }
    // Entries whose mask was emptied are erased; an entry that never had the removed events stays
    // as it was.
    std::erase_if(entries_, [](const Entry& entry) { return entry.events == 0; });
}

void Control::removeTarget(const fnd::Object* target, ControlEvents events) {
    // A null target matches every entry, so removeTarget(nullptr, AllEvents) clears the whole
    // list.
    removeWhere([target](const Entry& entry) { return !target || entry.action.hasTarget(target); }, events);
}

void Control::removeTarget(const fnd::Object* target, const std::string& selector, ControlEvents events) {
    removeWhere(
        [&](const Entry& entry) {
            return (!target || entry.action.hasTarget(target)) && entry.action.selector() == selector;
        },
        events);
}

void Control::removeAction(const TargetAction& action, ControlEvents events) {
    removeWhere([&](const Entry& entry) { return entry.action.sameAs(action); }, events);
}

std::vector<fnd::ObjectPtr> Control::allTargets() const {
    std::vector<fnd::ObjectPtr> targets;
    for (const auto& entry : entries_) {
        auto target = entry.action.target();
        // Entries without a live target are skipped, and duplicates are filtered by a linear
        // search.
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
    }
    return targets;
}

ControlEvents Control::allControlEvents() const {
    ControlEvents events = 0;
    for (const auto& entry : entries_) events |= entry.events;
    return events;
}

std::size_t Control::actionCountForControlEvents(ControlEvents events) const {
    // An entry listening to several of the given events still counts once.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return (e.events & events) != 0; }));
}

void Control::sendActionsForControlEvents(ControlEvents events, const std::shared_ptr<Event>& event) {
    // Actions may add or remove actions (or drop the control): work on a copy.
    auto keep = selfPtr();
    auto entries = entries_;
    for (const auto& entry : entries) {
        if (entry.events & events) entry.action.perform(keep, event);
    }
}

// --- state

void Control::setEnabled(bool enabled) {
    // Without this early return an unchanged value would still trigger a redraw and
    // stateDidChange.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    markDisplayChanged();
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    markDisplayChanged();
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    markDisplayChanged();
    stateDidChange();
}

ControlStates Control::state() const {
    // Normal is zero, so the result is the union of the other bits: a disabled, selected control
    // gives Disabled | Selected.
    ControlStates states = ControlState::Normal;
    if (highlighted_) states |= ControlState::Highlighted;
    if (!enabled_) states |= ControlState::Disabled;
    if (selected_) states |= ControlState::Selected;
    return states;
}

// --- touches

ViewPtr Control::hitTest(Point point, const std::shared_ptr<Event>& event) {
    // Returning null here hides the control's subviews too, so the touch goes to whatever lies
    // beneath.
    if (!enabled_) return nullptr;
    return View::hitTest(point, event);
}

bool Control::isInsideForTracking(Point point) const {
    // The negative inset grows the bounds by the margin on every side: a 100×44 button accepts a
    // finger anywhere in a 240×184 area.
    return bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(point);
}

void Control::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (touches.empty()) return;
    // Only the first touch of the set drives the control.
    const auto& touch = touches.front();
    touchInside_ = true;
    // If the hook declines, continue and end tracking are skipped for the rest of this touch.
    tracking_ = beginTrackingWithTouch(touch, event);
    // The highlight is set before TouchDown is sent, so actions already see the highlighted state.
    setHighlighted(true);
    sendActionsForControlEvents(
        touch->tapCount > 1 ? ControlEvent::TouchDown | ControlEvent::TouchDownRepeat : ControlEvent::TouchDown, event);
}

void Control::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (touches.empty()) return;
    const auto& touch = touches.front();
    bool wasInside = touchInside_;
    touchInside_ = isInsideForTracking(touch->locationInView(selfPtr()));
    setHighlighted(touchInside_);
    // Once continueTracking returns false, tracking stays off until the next touch begins.
    if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
    ControlEvents events = touchInside_ ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
    // Enter or Exit is added only on the move that crosses the margin, in the same send as the
    // drag event.
    if (wasInside != touchInside_) events |= touchInside_ ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
    sendActionsForControlEvents(events, event);
}

void Control::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (touches.empty()) return;
    const auto& touch = touches.front();
    // Inside is recomputed from the final location, which decides between TouchUpInside and
    // TouchUpOutside.
    touchInside_ = isInsideForTracking(touch->locationInView(selfPtr()));
    setHighlighted(false);
    if (tracking_) endTrackingWithTouch(touch, event);
    tracking_ = false;
    sendActionsForControlEvents(touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside, event);
    // Reset only after the send, so actions can still read isTouchInside.
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    setHighlighted(false);
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    touchInside_ = false;
    sendActionsForControlEvents(ControlEvent::TouchCancel, event);
}

bool Control::beginTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    (void)touch;
    (void)event;
    // The default hooks keep tracking and do nothing else; subclasses override them to add their
    // own behaviour.
    return true;
}

bool Control::continueTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    (void)touch;
    (void)event;
    return true;
}

void Control::endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    (void)touch;
    (void)event;
}

void Control::cancelTrackingWithEvent(const std::shared_ptr<Event>& event) { (void)event; }

}  // namespace ui
