// The figures of the two score reports as texts: time used, speed and rank,
// read from the score dictionary as the reports show them.
//
// Time used: minutes with one decimal ("2.1") unless the seconds are whole
// minutes ("2"). Speed: seconds per question done, one decimal when its
// tenths digit is not 0 ("2.5"), else the whole seconds ("3"); nothing done
// is a speed of 0, never a division by zero.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVScoreReportTexts {
public:
    static std::string minutesUsed(double seconds);
    static std::string secondsPerQuestion(double seconds, long long doCount);
    // "交卷时间 yyyy-MM-dd HH:mm" of the hand-in time (seconds since 1970, number or text).
    static std::string handInTime(const fnd::Value& createTime);

    // A value of the score dictionary; a missing one reads as nothing (0, "").
    static fnd::Value figure(const fnd::Value& scores, const char* key);
};
