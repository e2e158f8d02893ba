// What a course card says, shared by the course list and my courses: the
// date line, the price, the teachers' names and the sales-state sentence
// with the numbers the course list colours. Plain text rules, no views.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "live/QXLiveListModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"

namespace livecard {

// Prices and highlighted numbers.
inline const ui::Color kOrange = ui::Color::rgb255(255, 121, 41);
// "已报名".
inline const ui::Color kBoughtGrey = ui::Color::rgb255(139, 139, 139);

// A date-time of 19 units or more ("2000-01-01 00:00:00") cut to its date.
std::string shortDate(const std::string& dateTime);
// "2016-03-01 - 2016-04-01 (12课时)".
std::string dateLine(const QXLiveListModel& course);

struct Price {
    std::string text;  // "免费" or "99.00"
    bool showsUnit = false;
};
Price price(const QXLiveListModel& course);

// A name of 4 units or more shows its first 4 and "..".
std::string teacherName(const std::string& nickName);

struct SalesState {
    std::string text;
    std::vector<std::string> orange;  // numbers coloured, in order; the first occurrence of each
    bool soldOut = false;             // coloured as a region (its one number), not number by number
};
// The course list's rules, the first that matches: sold out (buyers ≥
// places), enrolment stopped (the sale's end countdown all at 0 or below),
// then by status "0", "1", "4", anything else ended.
SalesState listSalesState(const QXLiveListModel& course);
// My courses' rules, by status only: "0", "1", "4" (sold out when buyers
// and places read the same), anything else ended. Nothing coloured.
std::string myCourseSalesState(const QXLiveListModel& course);

// The text with the first occurrence of each number in orange; an empty
// number or one that does not occur colours nothing.
ui::AttributedString colouredNumbers(const std::string& text, const std::vector<std::string>& numbers);
ui::AttributedString attributed(const SalesState& state);

// The picture of a course's progress ("lesson_state_begin/wait/end"), or
// nothing for a startState other than 1, 0 and -1.
std::optional<std::string> progressPicture(const QXLiveListModel& course);

}  // namespace livecard
