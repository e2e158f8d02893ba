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
    const std::optional<Color>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<Color> value) { setDrawn(onTintColor_, std::move(value)); }
    const std::optional<Color>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> value) { setDrawn(thumbTintColor_, std::move(value)); }

    Size sizeThatFits(Size size) const override;

protected:
    void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;

private:
    std::optional<Color> onTintColor_;
    std::optional<Color> thumbTintColor_;
    bool on_ = false;
};

}  // namespace ui
