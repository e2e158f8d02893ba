/*
 * Finds a quality's position in the table by scanning it in order, and builds its button's
 * identifier from the vtype alone.
 */
#include "video/JWVideoQualities.h"

namespace JWVideoQualities {

// An exact, case-sensitive match: "720p" gives nothing.
std::optional<std::size_t> indexOf(std::string_view vtype) {
    for (std::size_t i = 0; i < kAll.size(); ++i) {
        if (kAll[i].vtype == vtype) return i;
    }
    return std::nullopt;
}

std::string buttonIdentifier(const Quality& quality) { return "video.acuity" + std::string(quality.vtype) + "Button"; }

}  // namespace JWVideoQualities
