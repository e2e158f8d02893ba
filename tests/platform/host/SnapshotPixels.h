// Reading the screens a run left as PNG files, where the picture itself is
// what a case checks: the colour shown at a point of the screen.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace qd::test {

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

// The colour at a point of the screen in points (the screen is 320 points
// wide, whatever the picture's scale); nothing when the file does not
// decode or the point lies outside it.
inline std::optional<Rgb> colourAt(const std::filesystem::path& png, double x, double y) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::optional<Rgb> found;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        double scale = width / 320.0;
        int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
        if (px >= 0 && py >= 0 && px < width && py < height) {
            const unsigned char* data = cairo_image_surface_get_data(surface);
            auto pixel =
                reinterpret_cast<const std::uint32_t*>(data + py * cairo_image_surface_get_stride(surface))[px];
            found = Rgb{int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
        }
    }
    cairo_surface_destroy(surface);
    return found;
}

// Whether the screen shows the colour ("#23ACC4") at the point, within a
// few steps a channel (antialiasing, rounding of the scale).
inline ::testing::AssertionResult showsColourAt(const std::filesystem::path& png, double x, double y,
                                                const std::string& hex) {
    unsigned value = 0;
    if (hex.size() != 7 || std::sscanf(hex.c_str() + 1, "%x", &value) != 1)
        return ::testing::AssertionFailure() << "not a colour: " << hex;
    Rgb wanted{int(value >> 16), int((value >> 8) & 0xff), int(value & 0xff)};
    auto shown = colourAt(png, x, y);
    if (!shown) return ::testing::AssertionFailure() << png << " does not decode or has no point " << x << "," << y;
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", shown->red, shown->green, shown->blue);
    const int tolerance = 6;
    if (std::abs(shown->red - wanted.red) > tolerance || std::abs(shown->green - wanted.green) > tolerance ||
        std::abs(shown->blue - wanted.blue) > tolerance)
        return ::testing::AssertionFailure() << png << " shows " << text << " at " << x << "," << y << ", not " << hex;
    return ::testing::AssertionSuccess();
}

// How many pixels of the area (in points, as `colourAt` takes them) show the
// colour ("#FFFFFF") within a few steps a channel; -1 when the file does not
// decode. A picture drawn in the colour of what lies under it counts none.
inline long pixelsShowing(const std::filesystem::path& png, double left, double top, double right, double bottom,
                          const std::string& hex) {
    unsigned value = 0;
    if (hex.size() != 7 || std::sscanf(hex.c_str() + 1, "%x", &value) != 1) return -1;
    const Rgb wanted{int(value >> 16), int((value >> 8) & 0xff), int(value & 0xff)};
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    long count = -1;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        count = 0;
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        const double scale = width / 320.0;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const int tolerance = 6;
        for (int py = std::max(0, int(top * scale)); py < std::min(height, int(bottom * scale)); ++py) {
            for (int px = std::max(0, int(left * scale)); px < std::min(width, int(right * scale)); ++px) {
                const auto pixel = reinterpret_cast<const std::uint32_t*>(data + py * stride)[px];
                const Rgb shown{int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
                if (std::abs(shown.red - wanted.red) <= tolerance &&
                    std::abs(shown.green - wanted.green) <= tolerance &&
                    std::abs(shown.blue - wanted.blue) <= tolerance)
                    ++count;
            }
        }
    }
    cairo_surface_destroy(surface);
    return count;
}

}  // namespace qd::test
