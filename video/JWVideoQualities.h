// The stream qualities the player offers, by the play source's `vtype`:
// "240P" 流畅, "450P" 标清, "640P" 高清, "720P" 超清, in that order (the
// order of their buttons on the overlay's quality bar). Other labels are
// never offered.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace JWVideoQualities {

struct Quality {
    std::string_view vtype;
    std::string_view label;  // what the quality button reads once chosen
};

inline constexpr std::array<Quality, 4> kAll{{{"240P", "流畅"}, {"450P", "标清"}, {"640P", "高清"}, {"720P", "超清"}}};

// The position of a vtype in kAll, nothing for a label the player does not know.
std::optional<std::size_t> indexOf(std::string_view vtype);

}  // namespace JWVideoQualities
