// Date formatting and strict parsing with the patterns of the original
// platform ("yyyy-MM-dd HH:mm:ss", "yyyy年MM月dd日", "YYYY-MM-dd-HH-mm-ss"…),
// through ICU, whose pattern letters mean the same ("YYYY" is the week-based
// year there too). A formatter uses the device's time zone and locale unless
// told otherwise: the settings "device.timeZone" (empty: the machine's) and
// "device.locale".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace fnd {

class DateFormatter {
public:
    explicit DateFormatter(std::string_view pattern);
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    // An IANA zone id ("Asia/Shanghai", "UTC").
    void setTimeZone(std::string_view zoneId);
    void setLocale(std::string_view localeId);

    std::string stringFromDate(Date date) const;
    // The whole text must match the pattern; nothing otherwise.
    std::optional<Date> dateFromString(std::string_view text) const;

    // The device's zone id, as the formatters take it.
    static std::string deviceTimeZone();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fnd
