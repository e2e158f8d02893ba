// Practice answers a candidate chose to keep when a run could not send them
// on leaving: stored per user and category in the user defaults (key
// "practiceKeptAnswers", a dictionary "<user id>:<category id>" → records),
// taken back by the next run of that category, which sends them.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVPracticeKeptAnswers {
public:
    // Stores the records (an array) for the signed-in user and the category,
    // after those already kept there; written at once.
    static void keep(const std::string& categoryId, const fnd::Value& records);
    // The kept records of the category, removed from the store (an empty array when none).
    static fnd::Value take(const std::string& categoryId);
};
