// The remaining exam seconds of a user in a mock, kept in the local mock
// database (QXDS.db) beside the answers, one row per user and subject.
// A store is one statement committed before it returns, so the clock can
// store every tick: a kill of the process gives back at most the second
// in progress, never a second that was stored as spent.
//
// A value of 0 means the time is up (expired); seconds at or below 0 are
// stored as that, never as a fresh exam length. Nothing stored means the
// mock was never started by this user here.
#pragma once

#include <optional>

class QXMocksSurplusTime {
public:
    // Stores the seconds (0 for anything below 1). False when the write failed
    // (or the exam-hall data is not there).
    static bool store(long long userId, long long subjectId, long long seconds);
    // The stored seconds (0 when expired), nothing when none are stored.
    static std::optional<long long> stored(long long userId, long long subjectId);
};
