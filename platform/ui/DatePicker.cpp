/*
 * Shows a date picker as one column per wheel of the mode, each column made of a previous-row
 * button, a middle label and a next-row button. Date arithmetic goes through Parts: the date is
 * formatted to fixed-width numbers by one shared formatter, parsed into integers, turned, then
 * formatted and parsed back into a date. Columns are built on layout and rebuilt when
 * datePickerMode differs from the mode they were built for. setDate clamps the date and refreshes
 * every row's text. The row buttons call stepComponent, which goes through pickDate and so also
 * sends ValueChanged.
 */
#include "platform/ui/DatePicker.h"

#include <array>
#include <cstdio>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TargetAction.h"

QD_REGISTER_CLASS_AS(ui::DatePicker, "DatePicker");

namespace ui {

namespace {

constexpr double kRowHeight = 40;
const Color kSideRowColor = Color::white(0.6);

// The parts of a date in the device's zone.
struct Parts {
    // These defaults remain for any field that sscanf fails to read.
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The formatter is a function-local static, built once and shared by partsOf and dateOf, so both
// directions use the same pattern and zone.
const fnd::DateFormatter& partsFormatter() {
    static const fnd::DateFormatter formatter("yyyy-MM-dd-HH-mm-ss");
    return formatter;
}

Parts partsOf(fnd::Date date) {
    Parts parts;
    std::string text = partsFormatter().stringFromDate(date);
    // sscanf fills the fields in order and stops at the first one it cannot read.
    std::sscanf(text.c_str(), "%d-%d-%d-%d-%d-%d", &parts.year, &parts.month, &parts.day, &parts.hour, &parts.minute,
                &parts.second);
    return parts;
}

// Zero padding matches the fixed widths of the pattern. The result is empty whenever
// dateFromString yields nothing, and callers then drop the step.
std::optional<fnd::Date> dateOf(const Parts& parts) {
    return partsFormatter().dateFromString(fnd::format("%04d-%02d-%02d-%02d-%02d-%02d", parts.year, parts.month,
                                                       parts.day, parts.hour, parts.minute, parts.second));
}

// Gregorian rule: 2024 and 2000 are leap years; 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1…12, because it indexes kDays as month − 1.
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// `value` moved by `steps` on a wheel of the values first … first + count − 1, which loops.
int wrapped(int value, int steps, int first, int count) {
    // C++ % can return a negative result, so count is added and the remainder taken again.
    // Example: month 1 stepped by −1 gives (0 − 1) % 12 = −1, then (−1 + 12) % 12 = 11, so the
    // result is 12.
    int index = ((value - first + steps) % count + count) % count;
    return first + index;
}

// The parts with one wheel turned: years move freely, the other wheels loop
// within their unit; a day past the new month's end becomes its last day.
Parts turned(Parts parts, DatePickerComponent component, int steps) {
    // Month wrapping does not carry into the year: stepping January back gives December of the
    // same year.
    switch (component) {
    case DatePickerComponent::Year: parts.year += steps; break;
    case DatePickerComponent::Month: parts.month = wrapped(parts.month, steps, 1, 12); break;
    case DatePickerComponent::Day:
        parts.day = wrapped(parts.day, steps, 1, daysInMonth(parts.year, parts.month));
        break;
    case DatePickerComponent::Hour: parts.hour = wrapped(parts.hour, steps, 0, 24); break;
    case DatePickerComponent::Minute: parts.minute = wrapped(parts.minute, steps, 0, 60); break;
    }
    // Clamping happens after every turn, not only the month turn. Jan 31 turned one month forward
    // is Feb 31, which becomes Feb 28, or Feb 29 in a leap year; Feb 29 2024 turned one year
    // forward becomes Feb 28 2025.
    parts.day = std::min(parts.day, daysInMonth(parts.year, parts.month));
    return parts;
}

std::string textOf(const Parts& parts, DatePickerComponent component) {
    switch (component) {
    case DatePickerComponent::Year: return fnd::format("%d年", parts.year);
    case DatePickerComponent::Month: return fnd::format("%d月", parts.month);
    case DatePickerComponent::Day: return fnd::format("%d日", parts.day);
    case DatePickerComponent::Hour: return fnd::format("%02d", parts.hour);
    case DatePickerComponent::Minute: return fnd::format("%02d", parts.minute);
    }
    // This is reached only by a component value outside the listed enumerators.
    return {};
}

const char* nameOf(DatePickerComponent component) {
    switch (component) {
    case DatePickerComponent::Year: return "year";
    case DatePickerComponent::Month: return "month";
    case DatePickerComponent::Day: return "day";
    case DatePickerComponent::Hour: return "hour";
    case DatePickerComponent::Minute: return "minute";
    }
    return "";
}

std::shared_ptr<Button> sideRow(DatePickerComponent component, const char* which) {
    auto button = std::make_shared<Button>();
    button->setTitleColor(kSideRowColor, ControlState::Normal);
    // This forms identifiers such as "DatePicker.month.next", which scripts look rows up by.
    button->accessibilityIdentifier = fnd::format("DatePicker.%@.%@", nameOf(component), which);
    return button;
}

}  // namespace

// The default frame is 320 by 216 points.
DatePicker::DatePicker() : DatePicker(Rect{0, 0, 320, 216}) {}

// The wheels are built by the first layout, once the picker lives in a shared pointer.
DatePicker::DatePicker(const Rect& frame) : Control(frame), date_(fnd::Date::now()) { setNeedsLayout(); }

// The minimum is applied before the maximum, so if the minimum is later than the maximum, the
// result is the maximum.
fnd::Date DatePicker::clamp(fnd::Date date) const {
    if (minimumDate && date < *minimumDate) date = *minimumDate;
    if (maximumDate && date > *maximumDate) date = *maximumDate;
    return date;
}

void DatePicker::setDate(fnd::Date date, bool animated) {
    (void)animated;
    // Sends no control event; only pickDate does.
    date_ = clamp(date);
    refreshColumns();
    setNeedsDisplay();
}

void DatePicker::pickDate(fnd::Date date) {
    setDate(date);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

std::vector<DatePickerComponent> DatePicker::components() const {
    using C = DatePickerComponent;
    switch (datePickerMode) {
    case DatePickerMode::Date: return {C::Year, C::Month, C::Day};
    case DatePickerMode::Time:
    // Both modes show the same two wheels.
    case DatePickerMode::CountDownTimer: return {C::Hour, C::Minute};
    case DatePickerMode::DateAndTime: return {C::Year, C::Month, C::Day, C::Hour, C::Minute};
    }
    return {};
}

// Works from date_ on every call, so each step starts from the clamped date that is shown.
std::optional<fnd::Date> DatePicker::stepped(DatePickerComponent component, int steps) const {
    return dateOf(turned(partsOf(date_), component, steps));
}

void DatePicker::stepComponent(DatePickerComponent component, int steps) {
    if (auto date = stepped(component, steps)) pickDate(*date);
}

std::string DatePicker::componentText(DatePickerComponent component, int offset) const {
    // Each row's text is the current date turned by `offset` and then clamped, so the day row's
    // neighbours follow the month's length: on Jan 31, the next day row shows "1日".
    return textOf(turned(partsOf(date_), component, offset), component);
}

// The old views are taken out of the hierarchy before the list is cleared, so no column from the
// previous mode stays on screen. builtMode_ records the mode these columns belong to.
void DatePicker::buildColumns() {
    for (auto& column : columns_) {
        column.previous->removeFromSuperview();
        column.current->removeFromSuperview();
        column.next->removeFromSuperview();
    }
    columns_.clear();
    builtMode_ = datePickerMode;
    for (DatePickerComponent component : components()) {
        Column column{component, sideRow(component, "previous"), std::make_shared<Label>(), sideRow(component, "next")};
        column.current->setTextAlignment(TextAlignment::Center);
        column.current->setFont(Font::boldSystemFontOfSize(17));
        // steps is copied by an init-capture, which works for a structured binding. The previous
        // row steps by −1 and the next row by +1 on touch-up inside.
        for (auto [button, steps] : {std::pair{column.previous, -1}, std::pair{column.next, 1}}) {
            button->addTarget(
                TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                        this, [this, component, steps = steps] { stepComponent(component, steps); }),
                                    steps < 0 ? "previousRow:" : "nextRow:"),
                ControlEvent::TouchUpInside);
        }
        addSubview(column.previous);
        addSubview(column.current);
        addSubview(column.next);
        columns_.push_back(std::move(column));
    }
    refreshColumns();
}

void DatePicker::refreshColumns() {
    for (auto& column : columns_) {
        column.previous->setTitle(componentText(column.component, -1), ControlState::Normal);
        column.current->setText(componentText(column.component, 0));
        column.next->setTitle(componentText(column.component, 1), ControlState::Normal);
    }
}

void DatePicker::layoutSubviews() {
    Control::layoutSubviews();
    // datePickerMode is a plain field with no setter, so a mode change is caught here by comparing
    // it with builtMode_.
    if (columns_.empty() || builtMode_ != datePickerMode) buildColumns();
    if (columns_.empty()) return;
    // Columns share the width equally, and the three rows are centred vertically. Example: 320×216
    // bounds with five columns give 64-point columns, a middle of 108, and rows at y = 48, 88 and
    // 128.
    double width = bounds().width() / static_cast<double>(columns_.size());
    double middle = bounds().height() / 2;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        double x = width * static_cast<double>(i);
        columns_[i].previous->setFrame({x, middle - 1.5 * kRowHeight, width, kRowHeight});
        columns_[i].current->setFrame({x, middle - 0.5 * kRowHeight, width, kRowHeight});
        columns_[i].next->setFrame({x, middle + 0.5 * kRowHeight, width, kRowHeight});
    }
}

}  // namespace ui
