/*
 * Maps between the slider's value and where its thumb sits. setValue clamps and redraws, thumbRect
 * turns the value into a position, and trackTo turns a touch's x into a value. The three tracking
 * overrides each route through trackTo: continuous sliders send ValueChanged on every change,
 * others once when the touch ends if anything changed. Image lookups fall back to the Normal-state
 * entry.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

QD_REGISTER_CLASS_AS(ui::Slider, "Slider");

namespace ui {

namespace {
// Looks up the exact state first, then Normal, else returns null; a Highlighted lookup with only a
// Normal image set gets the Normal image.
ImagePtr imageFor(const std::map<ControlStates, ImagePtr>& table, ControlStates state) {
    if (auto it = table.find(state); it != table.end()) return it->second;
    if (auto it = table.find(ControlState::Normal); it != table.end()) return it->second;
    return nullptr;
}
}  // namespace

void Slider::setValue(double value, bool animated) {
    (void)animated;
    // The upper bound max(minimumValue, maximumValue) keeps std::clamp's low ≤ high rule, so a
    // maximum below the minimum pins the value at minimumValue.
    value_ = std::clamp(value, minimumValue, std::max(minimumValue, maximumValue));
    setNeedsDisplay();
}

void Slider::setThumbImage(ImagePtr image, ControlStates state) {
    thumbImages_[state] = std::move(image);
    setNeedsDisplay();
}
ImagePtr Slider::thumbImageForState(ControlStates state) const { return imageFor(thumbImages_, state); }
void Slider::setMinimumTrackImage(ImagePtr image, ControlStates state) {
    minimumTrackImages_[state] = std::move(image);
    setNeedsDisplay();
}
ImagePtr Slider::minimumTrackImageForState(ControlStates state) const { return imageFor(minimumTrackImages_, state); }
void Slider::setMaximumTrackImage(ImagePtr image, ControlStates state) {
    maximumTrackImages_[state] = std::move(image);
    setNeedsDisplay();
}
ImagePtr Slider::maximumTrackImageForState(ControlStates state) const { return imageFor(maximumTrackImages_, state); }

Size Slider::thumbSize() const {
    auto image = thumbImageForState(state());
    return image ? image->size() : Size{28, 28};
}

Rect Slider::thumbRect() const {
    Size thumb = thumbSize();
    double span = maximumValue - minimumValue;
    // A zero or negative span leaves the thumb at the left edge.
    double fraction = span > 0 ? (value_ - minimumValue) / span : 0;
    double x = fraction * std::max(0.0, bounds().width() - thumb.width);
    return {x, (bounds().height() - thumb.height) / 2, thumb.width, thumb.height};
}

Size Slider::sizeThatFits(Size size) const { return {size.width, std::max(31.0, thumbSize().height)}; }

void Slider::trackTo(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event, bool send) {
    // A floor of 1 avoids dividing by zero when the thumb is as wide as the bounds. Example: width
    // 228 and thumb 28 give travel 200, so a touch at 128 gives x 100 and a value halfway.
    double travel = std::max(1.0, bounds().width() - thumbSize().width);
    double x = touch->locationInView(selfPtr()).x - thumbSize().width / 2;
    double before = value_;
    setValue(minimumValue + std::clamp(x / travel, 0.0, 1.0) * (maximumValue - minimumValue));
    if (value_ != before) changed_ = true;
    if (send && value_ != before) sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

bool Slider::beginTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    // Reset so the final send in endTrackingWithTouch reflects only this touch.
    changed_ = false;
    trackTo(touch, event, continuous);
    return true;
}

bool Slider::continueTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    trackTo(touch, event, continuous);
    return true;
}

void Slider::endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    trackTo(touch, event, continuous);
    if (!continuous && changed_) sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

}  // namespace ui
