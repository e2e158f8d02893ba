/*
 * Converts between date texts in one fixed pattern and dates, and derives remaining-time and span
 * texts from them. Each method builds a new formatter with kPattern per call, so the class holds
 * no state. The two interval methods cut any fraction after "." before parsing and count an
 * unreadable date as zero seconds.
 */
#include "shell/YVDateTool.h"

#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"

QD_REGISTER_CLASS(YVDateTool);

namespace {

// Both directions use this pattern, so a text written by dateToString reads back through
// stringToDate.
constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";

// The part of the text before its first ".".
std::string withoutFraction(const std::string& text) { return text.substr(0, text.find('.')); }

// The whole number of a span, truncated toward zero: "%f" less its point
// and six decimals (so half a minute ago reads "-0").
std::string whole(double value) {
    std::string text = fnd::format("%f", value);
    // "%f" gives six decimals, so cutting seven characters drops the point too: -30.0 becomes
    // "-30.000000" and then "-30", and 0.5 becomes "0". A text of seven characters or fewer passes
    // through unchanged.
    return text.size() > 7 ? text.substr(0, text.size() - 7) : text;
}

}  // namespace

std::optional<fnd::Date> YVDateTool::stringToDate(const std::string& text) const {
    return fnd::DateFormatter(kPattern).dateFromString(text);
}

std::string YVDateTool::dateToString(fnd::Date date) const { return fnd::DateFormatter(kPattern).stringFromDate(date); }

double YVDateTool::currentDatecompareToTheDate(const std::string& text) const {
    auto date = stringToDate(text);
    return date ? date->timeIntervalSinceNow() : 0;
}

std::string YVDateTool::intervalSinceNow(const std::string& text) const {
    auto date = stringToDate(withoutFraction(text));
    // An unreadable date gives 0 seconds, which falls under an hour and reads "剩余0分".
    double d = date ? date->timeIntervalSinceNow() : 0;
    double hours = d / 3600;
    double days = d / 86400;
    std::string result;
    if (hours < 1) result = fnd::format("剩余%@分", whole(d / 60));
    // The ifs are not chained because their ranges do not overlap: 7200 s gives hours 2 and days
    // 0.083, so only this branch matches and yields "剩余2小时".
    if (hours > 1 && days < 1) result = fnd::format("剩余%@小时", whole(hours));
    // For example, 90000 s gives days 1.04, which whole() cuts to "1".
    if (days > 1) result = fnd::format("剩余%@天", whole(days));
    return result;
}

std::string YVDateTool::intervalFromLastDate(const std::string& first, const std::string& second) const {
    std::string from = withoutFraction(first);
    std::string to = withoutFraction(second);
    fnd::log("%@.....%@", from, to);
    auto start = stringToDate(from);
    auto end = stringToDate(to);
    double span = start && end ? end->timeIntervalSince(*start) : 0;
    // The span is truncated to whole seconds before splitting it up: 59.9 s becomes 59, which
    // reads "0:0:59".
    auto s = static_cast<std::int32_t>(std::trunc(span));
    return fnd::format("%d:%d:%d", s / 3600, (s / 60) % 60, s % 60);
}
