// A date picker: a date within optional minimum and maximum dates; the mode
// says which parts are picked. Setting the date from code clamps it and
// sends nothing; pickDate (the wheel) sends ValueChanged.
#pragma once

#include <optional>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(const Rect& frame);

    DatePickerMode datePickerMode = DatePickerMode::DateAndTime;
    std::optional<fnd::Date> minimumDate;
    std::optional<fnd::Date> maximumDate;

    fnd::Date date() const { return date_; }
    void setDate(fnd::Date date, bool animated = false);
    // What the user does by turning the wheels: the date (clamped) and ValueChanged.
    void pickDate(fnd::Date date);

private:
    fnd::Date clamp(fnd::Date date) const;
    fnd::Date date_;
};

}  // namespace ui
