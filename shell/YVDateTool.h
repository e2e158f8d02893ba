// The server's date texts "yyyy-MM-dd HH:mm:ss" (device zone) both ways, and
// remaining-time texts. Callers make an instance per use; it holds nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

class YVDateTool : public fnd::Object {
public:
    // Nothing when the whole text does not match the pattern (a fraction ".0" included).
    std::optional<fnd::Date> stringToDate(const std::string& text) const;
    std::string dateToString(fnd::Date date) const;
    // Seconds from now until the date in the text (negative when past; 0 when unreadable).
    double currentDatecompareToTheDate(const std::string& text) const;
    // "剩余N分" under an hour, "剩余N小时" between one hour and one day, "剩余N天"
    // from one day on, N truncated toward zero; exactly one hour or one day gives "".
    // A fraction after "." in the text is ignored.
    std::string intervalSinceNow(const std::string& text) const;
    // The span from the first date to the second as "hours:minutes:seconds"
    // without leading zeros (3725 s → "1:2:5"; negative spans give negative parts).
    std::string intervalFromLastDate(const std::string& first, const std::string& second) const;
};
