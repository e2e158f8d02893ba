// The stream qualities the player offers, by the play source's `vtype`:
// "240P" 流畅, "450P" 标清, "640P" 高清, "720P" 超清. This table is the one
// place a quality is named: the overlay makes one button per entry on its
// quality bar, top to bottom in this order, and the player enables, wires
// and reads them by their position here. Other labels are never offered.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace JWVideoQualities {

struct Quality {
    // The play source's "vtype"; its "vurl" is the address this quality plays.
    std::string_view vtype;
    // The caption of its button, and the quality button's title once chosen.
    std::string_view label;
};

inline constexpr std::array<Quality, 4> kAll{{{"240P", "流畅"}, {"450P", "标清"}, {"640P", "高清"}, {"720P", "超清"}}};

// The position of a vtype in kAll, nothing for a label the player does not know.
std::optional<std::size_t> indexOf(std::string_view vtype);

// The accessibility identifier of the quality's button: "video.acuity240PButton".
std::string buttonIdentifier(const Quality& quality);

}  // namespace JWVideoQualities
