// A control: a view that turns touches into control events and sends them,
// through target-action, to the objects that asked for them.
//
// Touches: down → highlighted and TouchDown (TouchDownRepeat for a second
// tap); moves → TouchDragInside/Outside (Enter/Exit on crossing), the
// highlight follows the finger; up → TouchUpInside or TouchUpOutside;
// cancelled → TouchCancel. "Inside" allows the finger a margin of 70 points
// around the bounds, as the platform does. Subclasses hook the tracking
// (begin/continue/end/cancelTracking) to add their own events.
//
// A disabled control takes no touches: hit testing passes through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/TargetAction.h"
#include "platform/ui/View.h"

namespace ui {

struct ControlEvent {
    using Events = std::uint32_t;
    static constexpr Events TouchDown = 1u << 0;
    static constexpr Events TouchDownRepeat = 1u << 1;
    static constexpr Events TouchDragInside = 1u << 2;
    static constexpr Events TouchDragOutside = 1u << 3;
    static constexpr Events TouchDragEnter = 1u << 4;
    static constexpr Events TouchDragExit = 1u << 5;
    static constexpr Events TouchUpInside = 1u << 6;
    static constexpr Events TouchUpOutside = 1u << 7;
    static constexpr Events TouchCancel = 1u << 8;
    static constexpr Events ValueChanged = 1u << 12;
    static constexpr Events EditingDidBegin = 1u << 16;
    static constexpr Events EditingChanged = 1u << 17;
    static constexpr Events EditingDidEnd = 1u << 18;
    static constexpr Events EditingDidEndOnExit = 1u << 19;
    static constexpr Events AllTouchEvents = 0x00000FFFu;
    static constexpr Events AllEditingEvents = 0x000F0000u;
    static constexpr Events AllEvents = 0xFFFFFFFFu;
};
using ControlEvents = ControlEvent::Events;

// Control states as bits; Normal is no bit set.
struct ControlState {
    using States = std::uint32_t;
    static constexpr States Normal = 0;
    static constexpr States Highlighted = 1u << 0;
    static constexpr States Disabled = 1u << 1;
    static constexpr States Selected = 1u << 2;
};
using ControlStates = ControlState::States;

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using View::View;

    // --- target-action
    // Adding the same target and selector again only adds the events to it.
    void addTarget(TargetAction action, ControlEvents events);
    template <class Target, class C, class... Args>
    void addTarget(const std::shared_ptr<Target>& target, void (C::*method)(Args...), ControlEvents events) {
        addTarget(TargetAction::member(target, method), events);
    }
    template <class Target, class C, class... Args>
    void addTarget(const std::shared_ptr<Target>& target, std::string selector, void (C::*method)(Args...),
                   ControlEvents events) {
        addTarget(TargetAction::member(target, method, std::move(selector)), events);
    }
    // Removes the events from the target's actions (every action of the
    // target when no selector is given; every target when target is null).
    void removeTarget(const fnd::Object* target, ControlEvents events);
    void removeTarget(const fnd::Object* target, const std::string& selector, ControlEvents events);
    template <class Target, class C, class... Args>
    void removeTarget(const std::shared_ptr<Target>& target, void (C::*method)(Args...), ControlEvents events) {
        removeAction(TargetAction::member(target, method), events);
    }
    // The live targets, each once.
    std::vector<fnd::ObjectPtr> allTargets() const;
    // The union of the events any action is registered for.
    ControlEvents allControlEvents() const;
    // The number of (target, action) entries that listen to one of the events.
    std::size_t actionCountForControlEvents(ControlEvents events) const;
    // Sends the actions registered for any of the events, in the order added.
    void sendActionsForControlEvents(ControlEvents events, const std::shared_ptr<Event>& event = nullptr);

    // --- state
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlStates state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::Center;

    // --- touches
    ViewPtr hitTest(Point point, const std::shared_ptr<Event>& event) override;
    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    // Tracking hooks. beginTracking returns whether to go on tracking.
    virtual bool beginTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event);
    virtual bool continueTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event);
    virtual void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event);
    virtual void cancelTrackingWithEvent(const std::shared_ptr<Event>& event);
    // Called after enabled, selected or highlighted changed.
    virtual void stateDidChange() {}
    // Whether a touch at the point (own coordinates) counts as inside.
    bool isInsideForTracking(Point point) const;

private:
    struct Entry {
        TargetAction action;
        ControlEvents events;
    };
    void removeAction(const TargetAction& action, ControlEvents events);
    void removeWhere(const std::function<bool(const Entry&)>& matches, ControlEvents events);

    std::vector<Entry> entries_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

}  // namespace ui
