/*
 * Formats a position for the time labels, replacing a not-a-number result with "00:00".
 */
#include "video/JWVideoTimeText.h"

#include <cmath>

#include "platform/foundation/Format.h"

namespace JWVideoTimeText {

std::string text(double seconds) {
    std::string made = fnd::format("%02.0f:%02.0f", std::floor(seconds / 60), std::fmod(seconds, 60));
    // Both the unsigned and the signed not-a-number spellings are caught.
    return made == "nan:nan" || made == "-nan:-nan" ? "00:00" : made;
}

}  // namespace JWVideoTimeText
