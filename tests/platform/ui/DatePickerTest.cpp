// The date picker's wheels: one step of each part, the ends of months, the
// latest date, and the rows a person taps.
#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Driver.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

using C = ui::DatePickerComponent;

// Parses with the yyyy-MM-dd pattern and dereferences the result, so every text the tests pass
// must be a valid day.
fnd::Date day(const std::string& text) { return *fnd::DateFormatter("yyyy-MM-dd").dateFromString(text); }
std::string dayText(fnd::Date date) { return fnd::DateFormatter("yyyy-MM-dd").stringFromDate(date); }

class DatePickerTest : public ScreenTest {
protected:
    // The date is set before the target is added, so the starting date does not count in changes_.
    std::shared_ptr<ui::DatePicker> datePicker(const std::string& start) {
        auto picker = std::make_shared<ui::DatePicker>(ui::Rect{0, 100, 320, 216});
        picker->datePickerMode = ui::DatePickerMode::Date;
        picker->setDate(day(start));
        picker->addTarget(ui::TargetAction::block([this](const fnd::ObjectPtr&) { ++changes_; }),
                          ui::ControlEvent::ValueChanged);
        return picker;
    }
    // Shared by every picker a test makes, so it counts ValueChanged across all of them.
    int changes_ = 0;
};

TEST_F(DatePickerTest, EachWheelStepsItsOwnPartAndKeepsTheDayInTheMonth) {
    struct Case {
        const char* start;
        C component;
        int steps;
        const char* expected;
    };
    // Month steps wrap within the year, so December + 1 gives January of the same year, and they
    // clamp the day to the new month's length: January 31 becomes February 29 in the leap year
    // 2016 and February 28 in 2015. Day steps wrap within the month, so 31 + 1 gives 1.
    const Case cases[] = {
        {"1990-05-12", C::Year, 1, "1991-05-12"},  {"1990-05-12", C::Year, -10, "1980-05-12"},
        {"1990-05-12", C::Month, 1, "1990-06-12"}, {"1990-12-12", C::Month, 1, "1990-01-12"},
        {"2016-01-31", C::Month, 1, "2016-02-29"}, {"2015-01-31", C::Month, 1, "2015-02-28"},
        {"2016-02-29", C::Year, 1, "2017-02-28"},  {"1990-05-31", C::Day, 1, "1990-05-01"},
        {"1990-05-01", C::Day, -1, "1990-05-31"},  {"1990-02-28", C::Day, 1, "1990-02-01"},
    };
    for (const auto& c : cases) {
        auto picker = datePicker(c.start);
        picker->stepComponent(c.component, c.steps);
        EXPECT_EQ(dayText(picker->date()), c.expected) << c.start << " by " << c.steps;
    }
    // Each step sends exactly one ValueChanged.
    EXPECT_EQ(changes_, static_cast<int>(std::size(cases)));
}

TEST_F(DatePickerTest, NoStepGoesPastTheLatestDate) {
    auto picker = datePicker("2016-03-10");
    picker->maximumDate = day("2016-03-15");
    // One year on would be 2017-03-10, which is past the maximum, so the date stops at 2016-03-15.
    picker->stepComponent(C::Year, 1);
    EXPECT_EQ(dayText(picker->date()), "2016-03-15");
    picker->setDate(day("2020-01-01"));
    // setDate is clamped the same way.
    EXPECT_EQ(dayText(picker->date()), "2016-03-15");
}

TEST_F(DatePickerTest, TappingTheRowsAroundTheMiddleTurnsTheWheels) {
    auto picker = datePicker("1990-05-12");
    auto root = std::make_shared<ui::ViewController>();
    auto window = showInWindow(root);
    root->view()->addSubview(picker);
    picker->layoutIfNeeded();
    ui::Driver driver;
    EXPECT_TRUE(driver.viewWithText("1990年"));
    EXPECT_TRUE(driver.viewWithText("5月"));
    EXPECT_TRUE(driver.viewWithText("12日"));
    ASSERT_TRUE(driver.tapIdentifier("DatePicker.year.next"));
    ASSERT_TRUE(driver.tapIdentifier("DatePicker.month.previous"));
    // The run loop must settle before the changed date and labels are checked.
    settleRunLoop();
    // The year step takes 1990-05-12 to 1991-05-12, and the month step takes it back to
    // 1991-04-12.
    EXPECT_EQ(dayText(picker->date()), "1991-04-12");
    EXPECT_TRUE(driver.viewWithText("1991年"));
    // One ValueChanged per tap.
    EXPECT_EQ(changes_, 2);
}

}  // namespace
}  // namespace qd::test
