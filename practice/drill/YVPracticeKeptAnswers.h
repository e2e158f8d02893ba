// Practice answers not yet accepted by the server, stored per user and
// category in the user defaults (key "practiceKeptAnswers", a dictionary
// "<user id>:<category id>" → records) and read back by the next run of
// that category, which sends them. A run mirrors its pending answers here as
// they change, so neither leaving without sending them nor the application's
// end (even killed) loses them. The price: a batch the server recorded whose
// reply the run never read is sent again by the next run, so the server then
// holds those answers in both runs. The records are the candidate's
// progress (ProgressWrites): a write that fails (a full disk) is told at
// once, and what it held stays in memory only, for this run of the
// application, until a later write commits.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVPracticeKeptAnswers {
public:
    // Makes the records (an array) exactly what is kept for the signed-in
    // user and the category, nothing when empty; written at once.
    static void replace(const std::string& categoryId, const fnd::Value& records);
    // The kept records of the category (an empty array when none); they stay
    // stored until replaced.
    static fnd::Value recordsOf(const std::string& categoryId);
    // Whether the records as last given are in the file (no write of them
    // failed since the last one that committed).
    static bool saved();
};
