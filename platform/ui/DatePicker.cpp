#include "platform/ui/DatePicker.h"

QD_REGISTER_CLASS_AS(ui::DatePicker, "DatePicker");

namespace ui {

DatePicker::DatePicker() : Control(Rect{0, 0, 320, 216}), date_(fnd::Date::now()) {}

DatePicker::DatePicker(const Rect& frame) : Control(frame), date_(fnd::Date::now()) {}

fnd::Date DatePicker::clamp(fnd::Date date) const {
    if (minimumDate && date < *minimumDate) date = *minimumDate;
    if (maximumDate && date > *maximumDate) date = *maximumDate;
    return date;
}

void DatePicker::setDate(fnd::Date date, bool animated) {
    (void)animated;
    date_ = clamp(date);
    setNeedsDisplay();
}

void DatePicker::pickDate(fnd::Date date) {
    setDate(date);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace ui
