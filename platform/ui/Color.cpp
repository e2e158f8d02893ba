/*
 * Builds colours from components, 0…255 values, packed 0xRRGGBB numbers and hex text, clamping
 * every component to 0…1 on the way in; rgb255, white and hex all end in rgba. Equality and rgba8
 * work on the 8-bit rounded form, so two colours that round to the same bytes compare equal.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/foundation/Format.h"

namespace ui {

namespace {
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Clamps, scales to 0…255 and rounds to nearest, halves away from zero: 0.5 gives 127.5, which
// becomes 128.
std::uint32_t to8(double v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255)); }
}  // namespace

Color Color::rgba(double red, double green, double blue, double alpha) {
    return {clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha), nullptr};
}

Color Color::rgb255(double red, double green, double blue, double alpha) {
    return rgba(red / 255, green / 255, blue / 255, alpha);
}

Color Color::white(double white, double alpha) { return rgba(white, white, white, alpha); }

Color Color::hex(std::uint32_t rgb, double alpha) {
    // Splits the number into its three bytes: 0x3366CC gives 51, 102 and 204, which rgb255 then
    // divides by 255.
    return rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

std::optional<Color> Color::fromHexString(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Only one prefix is removed, so "#0x112233" keeps the "0x" and fails the length or digit
    // check.
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    // After trimming and prefix removal only 6 or 8 digits pass; a short form like "#FFF" gives
    // nothing.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : text) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        // Accumulates the digits most significant first; eight hex digits fill a 32-bit value
        // exactly, so nothing overflows.
        value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(ch))
                                                            ? ch - '0'
                                                            : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
    }
    // Eight digits read as RRGGBBAA: the top 24 bits become the colour and the low byte the alpha,
    // so "FF000080" is red with alpha 128/255.
    if (text.size() == 8) return hex(value >> 8, (value & 0xFF) / 255.0);
    return hex(value);
}

Color Color::pattern(std::shared_ptr<const Image> image) { return {0, 0, 0, 0, std::move(image)}; }

Color Color::withAlpha(double newAlpha) const {
    Color copy = *this;
    copy.alpha = clamp01(newAlpha);
    return copy;
}

std::uint32_t Color::rgba8() const { return to8(red) << 24 | to8(green) << 16 | to8(blue) << 8 | to8(alpha); }

std::string Color::description() const {
    if (patternImage) return "UIPatternColor";
    return fnd::format("UIExtendedSRGBColorSpace %g %g %g %g", red, green, blue, alpha);
}

bool Color::operator==(const Color& other) const {
    // The pattern image is compared by pointer, so two patterns over equal but distinct images
    // differ.
    return rgba8() == other.rgba8() && patternImage == other.patternImage;
}

}  // namespace ui
