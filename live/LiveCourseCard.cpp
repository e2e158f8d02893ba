/*
 * Turns a course's text fields into card text: dates cut to the date, the price read as
 * hundredths, names cut to four units, the sales sentence chosen by the first rule that matches,
 * and a progress picture. Numeric fields are texts read through fnd::Value's integer reading, and
 * every length and cut counts UTF-16 units. listSalesState also returns which numbers to colour;
 * attributed colours them either as one region or number by number.
 */
#include "live/LiveCourseCard.h"

#include "core/QXSimpleAPI.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace livecard {

namespace {

constexpr std::size_t kDateTimeLength = 19;  // "2000-01-01 00:00:00"
constexpr std::size_t kDateLength = 10;      // "2000-01-01"
constexpr std::size_t kShortNameLength = 4;  // "四个字符"

// Every numeric field arrives as text, so counts and prices are compared as numbers through this
// reading.
long long number(const std::string& text) { return fnd::Value(text).integerValue(); }

}  // namespace

std::string shortDate(const std::string& dateTime) {
    // A shorter text such as "2016-03-01" comes back unchanged; "2016-03-01 08:00:00" (19 units)
    // gives "2016-03-01".
    if (fnd::text::utf16Length(dateTime) < kDateTimeLength) return dateTime;
    return fnd::text::utf16Substring(dateTime, 0, kDateLength);
}

std::string dateLine(const QXLiveListModel& course) {
    return fnd::format("%@ - %@ (%@课时)", shortDate(course.startTime), shortDate(course.endTime), course.lessonCount);
}

Price price(const QXLiveListModel& course) {
    if (course.price == "0.00" || course.price == "0") return {"免费", false};
    // The price is read as whole hundredths: "9900" shows "99.00". Only the exact texts "0.00" and
    // "0" count as free.
    return {fnd::format("%.2f", static_cast<double>(number(course.price)) / 100.0), true};
}

std::string teacherName(const std::string& nickName) {
    if (fnd::text::utf16Length(nickName) < kShortNameLength) return nickName;
    // "ABCDE" shows "ABCD.."; a name of exactly four units also gets "..", since only names below
    // four pass unchanged.
    return fnd::text::utf16Substring(nickName, 0, kShortNameLength) + "..";
}

SalesState listSalesState(const QXLiveListModel& course) {
    // Sold out wins over every other rule: 30 buyers for 30 places reads as sold out even while
    // the status says selling.
    if (number(course.buyerCount) >= number(course.maxNum))
        return {fnd::format("限招%@人，已售罄", course.maxNum), {course.maxNum}, true};
    // Enrolment stops only when all four countdown parts are 0 or below; 0 days and 1 second left
    // still falls through to the status.
    if (number(course.saleEndDay) <= 0 && number(course.saleEndHour) <= 0 && number(course.saleEndMinute) <= 0 &&
        number(course.saleEndSecond) <= 0)
        return {"停止招生", {}};
    if (course.status == "0")
        return {fnd::format("距离开售还有%@天，限招%@人", course.saleStartDay, course.maxNum),
                {course.saleStartDay, course.maxNum}};
    if (course.status == "1")
        return {fnd::format("限招%@人，已报名%@人", course.maxNum, course.buyerCount),
                {course.buyerCount, course.maxNum}};
    if (course.status == "4") return {fnd::format("已销售%@人，停止招生", course.buyerCount), {course.buyerCount}};
    // Any other status, an empty one included, reads as ended.
    return {"已结束", {}};
}

std::string myCourseSalesState(const QXLiveListModel& course) {
    if (course.status == "0") return fnd::format("距离开售还有%@天，限招%@人", course.saleStartDay, course.maxNum);
    if (course.status == "1") return fnd::format("限招%@人，已报名%@人", course.maxNum, course.buyerCount);
    if (course.status == "4") {
        // Here sold out compares the texts as given, so "30" and "030" differ; the course list
        // compares them as numbers.
        if (course.buyerCount == course.maxNum) return fnd::format("限招%@人，已售罄", course.maxNum);
        return fnd::format("已销售%@人，停止招生", course.buyerCount);
    }
    return "已结束";
}

ui::AttributedString colouredNumbers(const std::string& text, const std::vector<std::string>& numbers) {
    ui::AttributedString attributedText(text);
    ui::TextAttributes orange;
    orange.foregroundColor = kOrange;
    for (const auto& part : numbers) {
        if (part.empty()) continue;
        // Only the first occurrence is coloured: with buyers and places both "30", both searches
        // find the first "30", so the second stays plain.
        const std::size_t at = fnd::text::utf16Find(text, part);
        if (at != std::string::npos) attributedText.addAttributes(orange, ui::Range{at, fnd::text::utf16Length(part)});
    }
    return attributedText;
}

ui::AttributedString attributed(const SalesState& state) {
    if (state.soldOut) {
        // A missing place count leaves the sentence uncoloured.
        const std::string region = state.orange.empty() ? std::string() : state.orange.front();
        if (region.empty()) return ui::AttributedString(state.text);
        // A sold-out sentence is coloured as one region and falls back to plain text when
        // makeAttributedString gives nothing.
        return QXSimpleAPI::makeAttributedString(state.text, region, kOrange)
            .value_or(ui::AttributedString(state.text));
    }
    return colouredNumbers(state.text, state.orange);
}

std::optional<std::string> progressPicture(const QXLiveListModel& course) {
    switch (number(course.startState)) {
    case 1: return "lesson_state_begin";
    // The empty check means an empty startState gets no picture here; only a text that reads as 0
    // shows the waiting picture.
    case 0: return course.startState.empty() ? std::nullopt : std::optional<std::string>("lesson_state_wait");
    case -1: return "lesson_state_end";
    default: return std::nullopt;
    }
}

}  // namespace livecard
