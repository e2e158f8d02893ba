// A count that comes from the chat peer or the server (people in the room,
// older messages): a whole number from 0 to kMostLiveCount, read from a
// number or a text of digits. Anything else (negative, larger, no number)
// is refused, and whoever shows the count keeps what it showed.
#pragma once

#include <optional>

#include "platform/foundation/Value.h"

// A hundred million: more than any lesson's room or chat ever holds.
inline constexpr long long kMostLiveCount = 100'000'000;

[[nodiscard]] std::optional<long long> liveCount(const fnd::Value& value);
