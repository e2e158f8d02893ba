// The crop view's starting frame, its moves and what it cuts.
#include "platform/ui/CropView.h"

#include <gtest/gtest.h>

#include <vector>

namespace qd::test {
namespace {

// A picture whose four quadrants have their own colours, to see which part a crop kept.
ui::ImagePtr quadrants(int width, int height) {
    // Pixels are stored row by row, with (x, y) at y * width + x; columns at or past width / 2
    // count as right and rows at or past height / 2 as bottom, so each quadrant gets its own
    // constant.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool right = x >= width / 2;
            bool bottom = y >= height / 2;
            pixels[static_cast<std::size_t>(y) * width + x] =
                !bottom ? (right ? 0xFF00FF00u : 0xFFFF0000u) : (right ? 0xFFFFFF00u : 0xFF0000FFu);
        }
    }
    return ui::Image::fromPixels(width, height, std::move(pixels));
}

struct FrameCase {
    int width, height;
    double ratio;
    ui::Rect expected;
};

TEST(CropViewTest, StartsWithTheLargestCentredFrameOfItsRatio) {
    // The ratio is width over height. At 1.8, 640x480 keeps its full width and gets height 640 /
    // 1.8 = 355.5, kept as 355, centred at (480 - 355) / 2 = 62.5, kept as 62. 900x1600 gets
    // 900x500 at y 550.
    const FrameCase cases[] = {
        {400, 400, 1.0, {0, 0, 400, 400}},  {400, 300, 1.0, {50, 0, 300, 300}},    {300, 400, 1.0, {0, 50, 300, 300}},
        {640, 480, 1.8, {0, 62, 640, 355}}, {1800, 1000, 1.8, {0, 0, 1800, 1000}}, {900, 1600, 1.8, {0, 550, 900, 500}},
    };
    for (const auto& c : cases) {
        ui::CropView view({0, 0, 320, 320}, quadrants(c.width, c.height), c.ratio);
        EXPECT_EQ(view.cropRect(), c.expected) << c.width << "x" << c.height << " ratio " << c.ratio;
        // The cut image has exactly the pixel size of the crop rectangle.
        auto output = view.croppedImage();
        ASSERT_TRUE(output);
        EXPECT_EQ(output->pixelWidth(), int(c.expected.width()));
        EXPECT_EQ(output->pixelHeight(), int(c.expected.height()));
    }
}

TEST(CropViewTest, MovingTheFrameStopsAtThePicturesEdgesAndCutsWhatItCovers) {
    auto view = std::make_shared<ui::CropView>(ui::Rect{0, 0, 200, 100}, quadrants(400, 200), 1.0);
    // The 200-square crop is centred in the 400-wide picture, at x = 100.
    EXPECT_EQ(view->cropRect(), (ui::Rect{100, 0, 200, 200}));
    view->moveCropRectBy({-500, -500});  // view points: half a pixel each
    // Moves past the top-left corner clamp the rectangle to (0, 0).
    EXPECT_EQ(view->cropRect(), (ui::Rect{0, 0, 200, 200}));
    auto left = view->croppedImage();
    EXPECT_EQ(left->colorAtPixel(10, 10), ui::Color::rgba(1, 0, 0));
    EXPECT_EQ(left->colorAtPixel(10, 190), ui::Color::rgba(0, 0, 1));
    view->moveCropRectBy({50, 0});
    // Starting from x = 0, a move of 50 gives x = 100.
    EXPECT_EQ(view->cropRect(), (ui::Rect{100, 0, 200, 200}));
    view->moveCropRectBy({1000, 0});
    // The right edge clamps x to 400 - 200 = 200.
    EXPECT_EQ(view->cropRect(), (ui::Rect{200, 0, 200, 200}));
    // Column 150 of the crop is picture column 350, in the right half and in the top rows.
    EXPECT_EQ(view->croppedImage()->colorAtPixel(150, 10), ui::Color::rgba(0, 1, 0));
}

TEST(CropViewTest, WithoutAPictureThereIsNothingToCut) {
    ui::CropView view({0, 0, 100, 100}, nullptr, 1.0);
    EXPECT_TRUE(view.cropRect().isEmpty());
    EXPECT_FALSE(view.croppedImage());
}

}  // namespace
}  // namespace qd::test
