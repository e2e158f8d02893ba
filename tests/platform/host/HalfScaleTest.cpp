// The window's halving of the screen's picture against Cairo's bilinear
// filter at the same ratio, which it stands in for.
#include "platform/host/HalfScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>

namespace qd::test {
namespace {

// Owns one Cairo image surface and destroys it with itself; copying is deleted so two Surfaces
// never destroy the same one.
struct Surface {
    Surface(cairo_format_t format, int width, int height)
        : surface(cairo_image_surface_create(format, width, height)) {}
    ~Surface() { cairo_surface_destroy(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Steps y rows by the surface's stride, which may be wider than 4 × width, then x 32-bit
    // words.
    std::uint32_t pixel(int x, int y) const {
        auto row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    cairo_surface_t* surface;
};

TEST(HalfScaleTest, EachPixelIsTheMeanOfFourAsTheBilinearFilterGivesIt) {
    // Odd sizes, random pixels: no pixel of a neighbouring row, column or channel leaks in.
    Surface source(CAIRO_FORMAT_RGB24, 2 * 37, 2 * 23);
    std::mt19937 random(7);
    // Flushing before writing the bytes directly, and marking dirty after, keeps Cairo's view of
    // the pixels in step with them.
    cairo_surface_flush(source.surface);
    for (int y = 0; y < 2 * 23; ++y) {
        auto row = cairo_image_surface_get_data(source.surface) + y * cairo_image_surface_get_stride(source.surface);
        // The mask keeps the three colour bytes and clears the top byte, which RGB24 leaves
        // unused.
        for (int x = 0; x < 2 * 37; ++x) reinterpret_cast<std::uint32_t*>(row)[x] = random() & 0x00FFFFFF;
    }
    cairo_surface_mark_dirty(source.surface);

    Surface halved(CAIRO_FORMAT_RGB24, 37, 23);
    ASSERT_TRUE(host::canHalve(source.surface, halved.surface));
    host::halve(source.surface, halved.surface);

    Surface filtered(CAIRO_FORMAT_RGB24, 37, 23);
    cairo_t* cr = cairo_create(filtered.surface);
    // At half scale each target pixel's centre falls where four source pixels meet, so the
    // bilinear filter weights each by a quarter: their mean.
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, source.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(filtered.surface);

    int worst = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            // Shifts 0, 8 and 16 pick blue, green and red.
            for (int shift : {0, 8, 16}) {
                int ours = (halved.pixel(x, y) >> shift) & 0xFF;
                int cairos = (filtered.pixel(x, y) >> shift) & 0xFF;
                worst = std::max(worst, std::abs(ours - cairos));
            }
        }
    }
    EXPECT_LE(worst, 1) << "no more than rounding apart";
}

TEST(HalfScaleTest, OnlyExactHalvesOf32BitPictures) {
    Surface source(CAIRO_FORMAT_RGB24, 20, 10);
    // Against the 20x10 source, only 10x5 halves it, in either 32-bit format; width 11, height 4,
    // the same size and A8 do not.
    struct Case {
        cairo_format_t format;
        int width;
        int height;
        bool halves;
    } cases[] = {
        {CAIRO_FORMAT_RGB24, 10, 5, true},  {CAIRO_FORMAT_ARGB32, 10, 5, true},  {CAIRO_FORMAT_RGB24, 11, 5, false},
        {CAIRO_FORMAT_RGB24, 10, 4, false}, {CAIRO_FORMAT_RGB24, 20, 10, false}, {CAIRO_FORMAT_A8, 10, 5, false},
    };
    for (const Case& c : cases) {
        Surface target(c.format, c.width, c.height);
        EXPECT_EQ(host::canHalve(source.surface, target.surface), c.halves) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace qd::test
