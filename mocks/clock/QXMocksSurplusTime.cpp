#include "mocks/clock/QXMocksSurplusTime.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

std::string QXMocksSurplusTime::key(long long userId, long long subjectId) {
    return fnd::format("%lu+%ld+%@", userId, subjectId, std::string("ExamSurplusTime"));
}

bool QXMocksSurplusTime::store(long long userId, long long subjectId, long long seconds) {
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setInteger(std::max(seconds, 0LL), key(userId, subjectId));
    return defaults.synchronize();
}

std::optional<long long> QXMocksSurplusTime::stored(long long userId, long long subjectId) {
    fnd::Value value = fnd::UserDefaults::standard().objectForKey(key(userId, subjectId));
    if (value.isNil()) return std::nullopt;
    return std::max(value.integerValue(), 0LL);
}
