/*
 * Wraps an ICU SimpleDateFormat behind Impl. It is built from the pattern, the "device.locale"
 * setting (zh_CN when unset) and the device time zone. The pattern text is kept beside the
 * formatter so setLocale can rebuild it for another locale and carry the current zone over.
 * Formatting and parsing convert between Date seconds and ICU milliseconds, and parsing is strict.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/foundation/Settings.h"

namespace fnd {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

icu::TimeZone* makeZone(std::string_view id) {
    // An empty id picks the machine's default zone; the zone returned is adopted by the formatter
    // that receives it.
    if (id.empty()) return icu::TimeZone::createDefault();
    return icu::TimeZone::createTimeZone(unicode(id));
}

}  // namespace

struct DateFormatter::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::string pattern;
};

std::string DateFormatter::deviceTimeZone() {
    std::string configured = Settings::shared().string("device.timeZone");
    // A non-empty "device.timeZone" setting takes precedence over the machine's zone.
    if (!configured.empty()) return configured;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

DateFormatter::DateFormatter(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
    impl_->pattern = std::string(pattern);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(Settings::shared().string("device.locale", "zh_CN").c_str());
    impl_->format = std::make_unique<icu::SimpleDateFormat>(unicode(pattern), locale, status);
    // A pattern ICU rejects is replaced by an empty one, so format is set after construction,
    // while impl_->pattern keeps the text as given.
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        impl_->format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), locale, status);
    }
    impl_->format->setLenient(false);
    impl_->format->adoptTimeZone(makeZone(deviceTimeZone()));
}

DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setTimeZone(std::string_view zoneId) { impl_->format->adoptTimeZone(makeZone(zoneId)); }

void DateFormatter::setLocale(std::string_view localeId) {
    UErrorCode status = U_ZERO_ERROR;
    // The zone is cloned first because the old formatter owns it and is replaced; if building the
    // new one fails, the old formatter stays as it was.
    auto zone = std::unique_ptr<icu::TimeZone>(impl_->format->getTimeZone().clone());
    auto format = std::make_unique<icu::SimpleDateFormat>(unicode(impl_->pattern),
                                                          icu::Locale(std::string(localeId).c_str()), status);
    if (U_FAILURE(status)) return;
    format->setLenient(false);
    format->adoptTimeZone(zone.release());
    impl_->format = std::move(format);
}

std::string DateFormatter::stringFromDate(Date date) const {
    icu::UnicodeString out;
    // Seconds become ICU milliseconds: 1.5 becomes 1500.0.
    impl_->format->format(static_cast<UDate>(date.since1970 * 1000.0), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    icu::UnicodeString input = unicode(text);
    icu::ParsePosition position(0);
    UDate parsed = impl_->format->parse(input, position);
    // A parse error, unconsumed trailing text or empty input all give nothing.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) return std::nullopt;
    return Date{parsed / 1000.0};
}

}  // namespace fnd
