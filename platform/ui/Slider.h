// A slider: a value between minimum and maximum picked by dragging the thumb
// along the track. Continuous sliders send ValueChanged with every move,
// others once when the finger lifts. Track and thumb images are per state.
#pragma once

#include <map>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace ui {

class Slider : public Control {
public:
    using Control::Control;

    double value() const { return value_; }
    // Clamped to the range; sends nothing.
    void setValue(double value, bool animated = false);
    double minimumValue = 0;
    double maximumValue = 1;
    bool continuous = true;
    const std::optional<Color>& minimumTrackTintColor() const { return minimumTrackTintColor_; }
    void setMinimumTrackTintColor(std::optional<Color> value) { setDrawn(minimumTrackTintColor_, std::move(value)); }
    const std::optional<Color>& maximumTrackTintColor() const { return maximumTrackTintColor_; }
    void setMaximumTrackTintColor(std::optional<Color> value) { setDrawn(maximumTrackTintColor_, std::move(value)); }
    const std::optional<Color>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> value) { setDrawn(thumbTintColor_, std::move(value)); }

    void setThumbImage(ImagePtr image, ControlStates state);
    ImagePtr thumbImageForState(ControlStates state) const;
    void setMinimumTrackImage(ImagePtr image, ControlStates state);
    ImagePtr minimumTrackImageForState(ControlStates state) const;
    void setMaximumTrackImage(ImagePtr image, ControlStates state);
    ImagePtr maximumTrackImageForState(ControlStates state) const;

    // Where the thumb sits for the current value, in the bounds.
    Rect thumbRect() const;
    Size sizeThatFits(Size size) const override;

protected:
    bool beginTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;
    bool continueTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;
    void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;

private:
    std::optional<Color> minimumTrackTintColor_;
    std::optional<Color> maximumTrackTintColor_;
    std::optional<Color> thumbTintColor_;
    Size thumbSize() const;
    void trackTo(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event, bool send);

    double value_ = 0;
    bool changed_ = false;
    std::map<ControlStates, ImagePtr> thumbImages_;
    std::map<ControlStates, ImagePtr> minimumTrackImages_;
    std::map<ControlStates, ImagePtr> maximumTrackImages_;
};

}  // namespace ui
