// The figures a category tile shows, computed once for both trees: the
// progress (answered of all questions), the right rate, the ranking and the
// answered/total text. Empty categories show 0 rather than dividing by zero.
#pragma once

#include <string>

#include "questions/records/YVXingCeCategory.h"

class YVCategoryFigures {
public:
    // userDoCount / questionCount, within 0…1; 0 when there are no questions.
    static float progress(const YVXingCeCategory& node);
    // "0%" without right answers (or without answers at all); otherwise
    // right / answered × 100 rounded half away from zero, "43%".
    static std::string rightRate(const YVXingCeCategory& node);
    // "0" without a ranking; otherwise "rank/doUsersCount".
    static std::string ranking(const YVXingCeCategory& node);
    // "answered/total" as the server gave them (nothing reads as "0").
    static std::string answeredOfTotal(const YVXingCeCategory& node);
};
