/*
 * A fixed-size on/off control: the constructors and sizeThatFits all use 51 × 31. setOn stores the
 * state and redraws. A touch that ends inside the switch flips it and sends ValueChanged.
 */
#include "platform/ui/Switch.h"

QD_REGISTER_CLASS_AS(ui::Switch, "Switch");

namespace ui {

namespace {
constexpr Size kSwitchSize{51, 31};
}

Switch::Switch() : Control(Rect{{0, 0}, kSwitchSize}) {}

// A switch keeps its own size wherever it is placed.
Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, kSwitchSize}) {}

void Switch::setOn(bool on, bool animated) {
    (void)animated;
    on_ = on;
    setNeedsDisplay();
}

Size Switch::sizeThatFits(Size size) const {
    (void)size;
    return kSwitchSize;
}

void Switch::endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    // A touch that ends outside the tracking area leaves the switch as it was.
    if (!isInsideForTracking(touch->locationInView(selfPtr()))) return;
    setOn(!on_);
    sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

}  // namespace ui
