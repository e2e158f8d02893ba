/*
 * Reads scalar reply entries, keeping the fallback for any entry that is no number; a count also
 * keeps it when textfields::countOf yields nothing for the number.
 */
#include "video/VideoFields.h"

#include <algorithm>

#include "core/TextFields.h"

namespace videofields {

float real(const fnd::Value& entry, float fallback) { return entry.isNumber() ? entry.floatValue() : fallback; }

std::uint64_t count(const fnd::Value& entry, std::uint64_t fallback) {
    if (!entry.isNumber()) return fallback;
    auto counted = textfields::countOf(entry);
    return counted ? static_cast<std::uint64_t>(*counted) : fallback;
}

bool flag(const fnd::Value& entry, bool fallback) { return entry.isNumber() ? entry.boolValue() : fallback; }

}  // namespace videofields
