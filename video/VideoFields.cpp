#include "video/VideoFields.h"

#include <algorithm>

namespace videofields {

float real(const fnd::Value& entry, float fallback) { return entry.isNumber() ? entry.floatValue() : fallback; }

std::uint64_t count(const fnd::Value& entry, std::uint64_t fallback) {
    if (!entry.isNumber()) return fallback;
    return static_cast<std::uint64_t>(std::max<long long>(entry.integerValue(), 0));
}

std::int64_t signedCount(const fnd::Value& entry, std::int64_t fallback) {
    return entry.isNumber() ? entry.integerValue() : fallback;
}

bool flag(const fnd::Value& entry, bool fallback) { return entry.isNumber() ? entry.boolValue() : fallback; }

}  // namespace videofields
