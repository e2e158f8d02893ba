// A date picker: a date within optional minimum and maximum dates; the mode
// says which parts are picked (Date: year, month, day; Time: hour, minute;
// DateAndTime: all five). Setting the date from code clamps it and sends
// nothing; pickDate (the wheels) sends ValueChanged.
//
// Each part is a column of three rows: the value before, the value shown
// (in the middle) and the value after, in the device's zone. Tapping the row
// above or below turns that wheel by one step, as a flick of one row does;
// a day past the end of the new month becomes its last day. The rows carry
// the identifiers "DatePicker.<part>.previous" and "DatePicker.<part>.next"
// (part: year, month, day, hour, minute) for scripts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"

namespace ui {

class Button;
class Label;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };
enum class DatePickerComponent { Year, Month, Day, Hour, Minute };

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

    // The wheels of the mode, left to right.
    std::vector<DatePickerComponent> components() const;
    // Turns one wheel by `steps` rows (negative: towards earlier values).
    void stepComponent(DatePickerComponent component, int steps);
    // The text of the wheel's row `offset` rows from the middle ("1990年", "5月", "12日", "08", "30").
    std::string componentText(DatePickerComponent component, int offset) const;

    void layoutSubviews() override;

private:
    fnd::Date clamp(fnd::Date date) const;
    // The date with one wheel turned, or nothing when no such date exists.
    std::optional<fnd::Date> stepped(DatePickerComponent component, int steps) const;
    void buildColumns();
    void refreshColumns();

    struct Column {
        DatePickerComponent component;
        std::shared_ptr<Button> previous;
        std::shared_ptr<Label> current;
        std::shared_ptr<Button> next;
    };

    fnd::Date date_;
    std::vector<Column> columns_;
    DatePickerMode builtMode_ = DatePickerMode::DateAndTime;
};

}  // namespace ui
