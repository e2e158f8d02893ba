// The remaining exam seconds of a user in a mock, in the user defaults under
// "<user id>+<subject id>+ExamSurplusTime", written out at once: once a
// store returns, a kill of the process gives back no second that was stored
// as spent.
//
// A value of 0 means the time is up (expired); seconds at or below 0 are
// stored as that, never as a fresh exam length. Nothing stored means the
// mock was never started by this user here.
#pragma once

#include <optional>
#include <string>

class QXMocksSurplusTime {
public:
    static std::string key(long long userId, long long subjectId);
    // Stores the seconds (0 for anything below 1) and writes them out. False when the write failed.
    static bool store(long long userId, long long subjectId, long long seconds);
    // The stored seconds (0 when expired), nothing when none are stored.
    static std::optional<long long> stored(long long userId, long long subjectId);
};
