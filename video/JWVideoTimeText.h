// The player's time labels: whole minutes and seconds of a position,
// "%02.0f:%02.0f" of (seconds / 60 rounded down, seconds modulo 60), minutes
// not wrapped at the hour (3725 s → "62:05", 75 min → "75:00"); a position
// that is not a number ("nan:nan") reads "00:00".
#pragma once

#include <string>

namespace JWVideoTimeText {
std::string text(double seconds);
}
