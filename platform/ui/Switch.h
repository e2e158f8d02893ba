// An on/off switch (51 × 31 points). A tap flips it and sends ValueChanged;
// setting it from code sends nothing.
#pragma once

#include "platform/ui/Control.h"

namespace ui {

class Switch : public Control {
public:
    Switch();
    explicit Switch(const Rect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor;
    std::optional<Color> thumbTintColor;

    Size sizeThatFits(Size size) const override;

protected:
    void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;

private:
    bool on_ = false;
};

}  // namespace ui
