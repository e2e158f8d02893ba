/*
 * Shrinks a 32-bit Cairo image to exactly half its width and height: each 2×2 block of source
 * pixels becomes one opaque target pixel holding their rounded mean. canHalve checks what halve
 * relies on, that both are 32-bit image surfaces and the source is exactly twice the target each
 * way; halve itself checks nothing, so it must only be called after canHalve returns true.
 */
#include "platform/host/HalfScale.h"

#include <cstdint>

namespace host {

namespace {

// Only image surfaces give access to their pixel memory, and only RGB24 and ARGB32 keep one 32-bit
// word per pixel, which halve reads and writes directly.
bool is32Bit(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    return format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32;
}

// The rounded mean of four pixels, red and blue in one word and green in
// another (four 8-bit values sum to at most 10 bits, inside each 16-bit lane).
std::uint32_t mean(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t kRedBlue = 0x00FF00FF;
    constexpr std::uint32_t kGreen = 0x0000FF00;
    // Adding 2 to each lane before the shift by 2 rounds to nearest: blue values 1, 2, 2, 2 sum to
    // 7, plus 2 is 9, and 9 >> 2 is 2, where plain truncation would give 1. Green sits at bits 8
    // to 15, so its constant is that same 2 shifted into its lane.
    std::uint32_t redBlue = ((a & kRedBlue) + (b & kRedBlue) + (c & kRedBlue) + (d & kRedBlue) + 0x00020002) >> 2;
    std::uint32_t green = ((a & kGreen) + (b & kGreen) + (c & kGreen) + (d & kGreen) + 0x00000200) >> 2;
    // The mask after the shift drops bits that slid down from the lane above; the top byte is set
    // so every output pixel is fully opaque, whatever the inputs' alpha.
    return 0xFF000000 | (redBlue & kRedBlue) | (green & kGreen);
}

}  // namespace

bool canHalve(cairo_surface_t* source, cairo_surface_t* target) {
    return is32Bit(source) && is32Bit(target) &&
           cairo_image_surface_get_width(source) == 2 * cairo_image_surface_get_width(target) &&
           cairo_image_surface_get_height(source) == 2 * cairo_image_surface_get_height(target);
}

void halve(cairo_surface_t* source, cairo_surface_t* target) {
    // Both are flushed so Cairo finishes any pending drawing before the raw memory is read and
    // written here.
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    const unsigned char* from = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(target);
    int fromStride = cairo_image_surface_get_stride(source);
    int toStride = cairo_image_surface_get_stride(target);
    int width = cairo_image_surface_get_width(target);
    int height = cairo_image_surface_get_height(target);
    for (int y = 0; y < height; ++y) {
        // Source rows 2y and 2y+1 feed target row y. Rows are found by stride, which may be more
        // than four bytes times the width, and the row number is widened to ptrdiff_t so that row
        // times stride cannot overflow int.
        auto top = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(2 * y) * fromStride);
        auto bottom =
            reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(2 * y + 1) * fromStride);
        auto row = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toStride);
        // Target pixel x averages source columns 2x and 2x+1 of both rows, so a 400-pixel-wide
        // target reads columns 0 to 799.
        for (int x = 0; x < width; ++x) row[x] = mean(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
    }
    // Tells Cairo the target's memory changed outside its own drawing, so nothing it keeps about
    // the target stays out of date.
    cairo_surface_mark_dirty(target);
}

}  // namespace host
