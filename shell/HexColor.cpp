/*
 * Parses hexadecimal colour text into an opaque colour, one two-digit group per channel.
 */
#include "shell/HexColor.h"

#include <cstdlib>
#include <string>

#include "platform/foundation/Text.h"

namespace qxu {

namespace {
float component(const std::string& text, std::size_t at) {
    std::string group = text.substr(at, 2);
    char* end = nullptr;
    unsigned long value = std::strtoul(group.c_str(), &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "4G" reads as 4 and "GG" as
    // 0.
    if (end == group.c_str()) value = 0;
    return static_cast<float>(value) / 255.0f;
}
}  // namespace

ui::Color colorFromHexText(std::string_view text, const ui::Color& fallback) {
    std::string hex = fnd::text::uppercased(fnd::text::trimmed(text));
    // The length is checked before the prefixes are stripped and again after: "#FF8000" gives 1.0,
    // 128/255 and 0, while "#FFF" gives the fallback.
    if (hex.size() < 6) return fallback;
    if (hex.starts_with("0X")) hex.erase(0, 2);
    if (hex.starts_with("#")) hex.erase(0, 1);
    if (hex.size() != 6) return fallback;
    return ui::Color::rgba(component(hex, 0), component(hex, 2), component(hex, 4), 1.0);
}

}  // namespace qxu
