/*
 * Formats report figures and reads them from the score dictionary, giving an empty value when the
 * input is no dictionary.
 */
#include "exam/reports/YVScoreReportTexts.h"

#include <cmath>

#include "platform/foundation/Format.h"
#include "shell/YVTimeManager.h"

std::string YVScoreReportTexts::minutesUsed(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    // For example, 120 seconds gives "2" and 126 seconds gives "2.1".
    if (static_cast<double>(whole) == seconds && whole % 60 == 0) return fnd::format("%lld", whole / 60);
    return fnd::format("%.1f", seconds / 60);
}

std::string YVScoreReportTexts::secondsPerQuestion(double seconds, long long doCount) {
    const double speed = doCount == 0 ? 0 : seconds / static_cast<double>(doCount);
    // The tenths digit is taken by flooring. For example, 30 s over 12 gives 2.5, so tenths is 25
    // and the text is "2.5"; 3.04 gives 30 tenths, so the text is "3".
    const auto tenths = static_cast<long long>(std::floor(speed * 10));
    if (tenths % 10 != 0) return fnd::format("%.1f", speed);
    return fnd::format("%lld", static_cast<long long>(std::floor(speed)));
}

std::string YVScoreReportTexts::handInTime(const fnd::Value& createTime) {
    // A missing hand-in time is formatted as 0 seconds.
    return "交卷时间 " + YVTimeManager::string3WithDate(createTime.isNil() ? fnd::Value(0LL) : createTime);
}

fnd::Value YVScoreReportTexts::figure(const fnd::Value& scores, const char* key) {
    return scores.isDictionary() ? scores.safeObjectForKey(key) : fnd::Value();
}
