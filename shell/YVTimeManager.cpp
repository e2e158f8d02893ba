/*
 * Formats server stamps with a date formatter built for each call. Millisecond stamps are divided
 * by 1000 first, so 1500 becomes 1.5 seconds.
 */
#include "shell/YVTimeManager.h"

#include "platform/foundation/DateFormatter.h"

namespace {

std::string format(const char* pattern, double seconds) {
    return fnd::DateFormatter(pattern).stringFromDate(fnd::Date{seconds});
}

double millisecondsAsSeconds(const fnd::Value& value) { return value.doubleValue() / 1000.0; }

}  // namespace

std::string YVTimeManager::string1WithDate(const fnd::Value& milliseconds) {
    return format("yyyy-MM-dd HH:mm:ss", millisecondsAsSeconds(milliseconds));
}

std::string YVTimeManager::string2WithDate(const fnd::Value& milliseconds) {
    return format("MM-dd HH:mm", millisecondsAsSeconds(milliseconds));
}

std::string YVTimeManager::string3WithDate(const fnd::Value& seconds) {
    // This stamp is already in seconds, so there is no division here; a millisecond stamp passed
    // in would land a thousand times further from 1970.
    return format("yyyy-MM-dd HH:mm", seconds.doubleValue());
}

std::string YVTimeManager::string4WithDate(const fnd::Value& milliseconds) {
    return format("yyyy-MM-dd", millisecondsAsSeconds(milliseconds));
}
