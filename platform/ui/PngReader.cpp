/*
 * Decodes PNG bytes held in memory into premultiplied 32-bit ARGB pixels, shrinking them to cover
 * a target size when needed. libpng reads through a callback over a ByteSource. Each libpng error,
 * including a truncated input or a rejected header, longjmps back to readPng's one setjmp, which
 * frees the libpng structures and returns nothing. Rows are converted one by one and either stored
 * or fed to a RowScaler. A stop request between rows or passes abandons the decode.
 */
#include "platform/ui/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/ui/RowScaler.h"

namespace ui {

namespace {

struct ByteSource {
    const fnd::Data* data;
    std::size_t offset = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    // Reading past the end raises a libpng error, which jumps back to readPng.
    if (source->offset + length > source->data->size()) png_error(png, "truncated");
    std::memcpy(out, source->data->data() + source->offset, length);
    source->offset += length;
}

// Errors jump back to the reader; nothing is printed.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Cairo's rounding, so that pictures read here match what it drew before.
std::uint32_t multiplyAlpha(std::uint32_t alpha, std::uint32_t color) {
    std::uint32_t temp = alpha * color + 0x80;
    // The rounded product of two 0–255 values over 255: alpha 128 and colour 255 give 128.
    return (temp + (temp >> 8)) >> 8;
}

void toPremultipliedArgb(const png_byte* rgba, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x, rgba += 4) {
        std::uint32_t alpha = rgba[3];
        std::uint32_t red = rgba[0], green = rgba[1], blue = rgba[2];
        // A fully transparent pixel becomes all zero, whatever its colour.
        if (alpha == 0) {
            out[x] = 0;
            continue;
        }
        if (alpha != 0xFF) {
            red = multiplyAlpha(alpha, red);
            green = multiplyAlpha(alpha, green);
            blue = multiplyAlpha(alpha, blue);
        }
        // Alpha goes in the top byte, then red, green and blue.
        out[x] = alpha << 24 | red << 16 | green << 8 | blue;
    }
}

// Every colour type to 8-bit RGBA, as Cairo's reader asks libpng for it.
void askForRgba(png_structp png, png_infop info) {
    int depth = png_get_bit_depth(png, info);
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A filler of 0xFF after RGB gives images without alpha four bytes per pixel, fully opaque.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

}  // namespace

std::optional<DecodedPixels> readPng(const fnd::Data& data, Size fitPixels, long long mostPixels,
                                     std::stop_token stop) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    ByteSource source{&data};
    // Everything with a destructor exists before the jump point.
    DecodedPixels result;
    std::vector<png_byte> rgba;
    std::vector<png_bytep> rows;
    std::vector<std::uint32_t> argb;
    std::optional<RowScaler> scaler;
    bool stopped = false;
    // setjmp returns nonzero after an error jumps back; the same cleanup also covers a failed info
    // struct.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, readBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // A few hundred bytes can claim 30000 × 30000: the header decides before
    // anything is allocated for the pixels.
    if (width == 0 || height == 0 || 1LL * width * height > mostPixels) png_longjmp(png, 1);
    askForRgba(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transformations each row must be exactly four bytes per pixel, or the conversion
    // below would misread it.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_longjmp(png, 1);

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    auto [toWidth, toHeight] = coveringSize(w, h, fitPixels);
    result = {toWidth, toHeight, w, h, {}};
    // When coveringSize returns the image's own size, pixels are written straight into the result
    // and no scaler is made.
    const bool shrinking = toWidth != w || toHeight != h;
    if (shrinking) scaler.emplace(w, h, toWidth, toHeight);
    else result.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    argb.resize(width);
    auto takeRow = [&](const png_byte* row, int y) {
        std::uint32_t* out = shrinking ? argb.data() : result.pixels.data() + static_cast<std::size_t>(y) * width;
        toPremultipliedArgb(row, out, w);
        if (shrinking) scaler->addRow(out);
    };
    if (passes == 1) {
        rgba.resize(static_cast<std::size_t>(width) * 4);
        // The stop token is checked before each row; a stopped decode returns nothing.
        for (int y = 0; y < h && !(stopped = stop.stop_requested()); ++y) {
            png_read_row(png, rgba.data(), nullptr);
            takeRow(rgba.data(), y);
        }
    } else {
        // An interlaced image needs the whole image in the buffer, because later passes fill in
        // pixels of rows already read.
        rgba.resize(static_cast<std::size_t>(width) * 4 * height);
        rows.resize(height);
        for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * width * 4;
        for (int pass = 0; pass < passes && !(stopped = stop.stop_requested()); ++pass)
            png_read_rows(png, rows.data(), nullptr, height);
        // Conversion waits until every pass has filled the rows.
        for (int y = 0; y < h && !stopped; ++y) takeRow(rows[static_cast<std::size_t>(y)], y);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (stopped) return std::nullopt;
    if (shrinking) result.pixels = scaler->take();
    return result;
}

}  // namespace ui
