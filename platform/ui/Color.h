// Colours as values: red, green, blue and alpha components in 0…1, or a
// pattern image repeated over the area (`colorWithPatternImage:`). A view's
// missing colour is an empty std::optional, which draws as clear.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Image;

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    // Set for pattern colours; the components are then clear.
    std::shared_ptr<const Image> patternImage;

    static Color rgba(double red, double green, double blue, double alpha = 1);
    // Components in 0…255, as the screens write them.
    static Color rgb255(double red, double green, double blue, double alpha = 1);
    static Color white(double white, double alpha = 1);
    // 0xRRGGBB.
    static Color hex(std::uint32_t rgb, double alpha = 1);
    // "#RRGGBB", "0xRRGGBB" or "RRGGBB" (optionally followed by two alpha
    // digits); nothing for other texts.
    static std::optional<Color> fromHexString(std::string_view text);
    static Color pattern(std::shared_ptr<const Image> image);

    static Color clearColor() { return {0, 0, 0, 0, nullptr}; }
    static Color clear() { return clearColor(); }
    static Color blackColor() { return white(0); }
    static Color whiteColor() { return white(1); }
    static Color darkGrayColor() { return white(1.0 / 3); }
    static Color lightGrayColor() { return white(2.0 / 3); }
    static Color grayColor() { return white(0.5); }
    static Color redColor() { return rgba(1, 0, 0); }
    static Color greenColor() { return rgba(0, 1, 0); }
    static Color blueColor() { return rgba(0, 0, 1); }
    static Color yellowColor() { return rgba(1, 1, 0); }
    static Color orangeColor() { return rgba(1, 0.5, 0); }
    // The default tint of controls and the grouped-table background.
    static Color systemBlueColor() { return rgba(0, 122.0 / 255, 1); }
    static Color groupTableViewBackgroundColor() { return rgba(0.937, 0.937, 0.957); }

    Color withAlpha(double alpha) const;
    bool isClear() const { return alpha <= 0 && !patternImage; }
    // 0xRRGGBBAA with components rounded to 8 bits.
    std::uint32_t rgba8() const;
    // "UIExtendedSRGBColorSpace 1 0 0 1" style, for logs and dumps.
    std::string description() const;

    bool operator==(const Color& other) const;
};

}  // namespace ui
