#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PixelMemory.h"
#include "tests/support/PictureBomb.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::Color;
using ui::Image;
using ui::ImagePtr;

// A 4 × 2 image: red left half, half-transparent blue right half.
ImagePtr sample(double scale = 1) {
    ui::ImageContext context({4 / scale, 2 / scale}, false, scale);
    context.context().setFillColor(Color::redColor());
    context.context().fillRect({0, 0, 2 / scale, 2 / scale});
    context.context().setFillColor(Color::rgba(0, 0, 1, 0.5));
    context.context().fillRect({2 / scale, 0, 2 / scale, 2 / scale});
    return context.image();
}

void write(const std::filesystem::path& path, const fnd::Data& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

bool near(const Color& a, const Color& b, double tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

class ImageTest : public qd::test::PlatformTest {
protected:
    std::filesystem::path savedResources;
    void SetUp() override {
        PlatformTest::SetUp();
        savedResources = fnd::Bundle::main().resourcesPath();
        Image::clearNamedCache();
    }
    void TearDown() override {
        fnd::Bundle::main().setResourcesPath(savedResources);
        Image::clearNamedCache();
        PlatformTest::TearDown();
    }
};

TEST_F(ImageTest, DrawingIntoAContextGivesThePixels) {
    ImagePtr image = sample();
    ASSERT_EQ(image->pixelWidth(), 4);
    ASSERT_EQ(image->pixelHeight(), 2);
    EXPECT_TRUE(near(image->colorAtPixel(0, 0), Color::redColor(), 0.01));
    EXPECT_TRUE(near(image->colorAtPixel(3, 1), Color::rgba(0, 0, 1, 0.5), 0.01));
    // At scale 2 the same pixels make an image of half the size in points.
    ImagePtr retina = sample(2);
    EXPECT_EQ(retina->size(), (ui::Size{2, 1}));
    EXPECT_EQ(retina->pixelWidth(), 4);
}

// A screen's worth of pixels is drawn into memory of its own (huge pages)
// rather than the heap: the same pixels come out, to the last row, opaque
// contexts start white and transparent ones clear.
TEST_F(ImageTest, AScreenSizedContextGivesThePixelsToTheLastRow) {
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        ui::ImageContext context({320, 568}, opaque, 2);
        context.context().setFillColor(Color::redColor());
        context.context().fillRect({310, 558, 10, 10});
        ImagePtr image = context.image();
        ASSERT_EQ(image->pixelWidth(), 640);
        ASSERT_EQ(image->pixelHeight(), 1136);
        EXPECT_TRUE(near(image->colorAtPixel(639, 1135), Color::redColor(), 0.01));
        EXPECT_TRUE(near(image->colorAtPixel(620, 1116), Color::redColor(), 0.01));
        Color untouched = opaque ? Color::whiteColor() : Color::clearColor();
        EXPECT_TRUE(near(image->colorAtPixel(0, 0), untouched, 0.01));
        EXPECT_TRUE(near(image->colorAtPixel(619, 1135), untouched, 0.01));
        EXPECT_TRUE(near(image->colorAtPixel(639, 1115), untouched, 0.01));
    }
}

// A screen's pixels live outside the heap; an overrun of them must still be
// caught by the sanitizer, and memory given back must not stay fenced off.
TEST_F(ImageTest, ThePixelMemorysEdgesAreFencedForTheSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    for (int round = 0; round < 2; ++round) {
        std::size_t bytes = 640 * 1136 * 4 + 3;
        ASSERT_TRUE(ui::PixelMemory::worthIt(bytes));
        auto memory = ui::PixelMemory::allocate(bytes);
        ASSERT_NE(memory, nullptr);
        unsigned char* data = memory->data();
        std::fill(data, data + bytes, 0x7f);
        EXPECT_EQ(__asan_region_is_poisoned(data, bytes), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(data + bytes));
        EXPECT_TRUE(__asan_address_is_poisoned(data - 1));
    }
#else
    GTEST_SKIP() << "only the sanitized build fences memory";
#endif
}

TEST_F(ImageTest, PngAndJpegRoundTrip) {
    ImagePtr image = sample();
    fnd::Data png = image->pngData();
    ASSERT_FALSE(png.empty());
    ImagePtr fromPng = Image::imageWithData(png);
    ASSERT_NE(fromPng, nullptr);
    EXPECT_EQ(fromPng->pixels(), image->pixels());  // lossless

    ImagePtr opaque = Image::imageWithColor(Color::rgb255(35, 172, 196), {16, 16});
    fnd::Data jpeg = opaque->jpegData(0.9);
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    ImagePtr fromJpeg = Image::imageWithData(jpeg);
    ASSERT_NE(fromJpeg, nullptr);
    EXPECT_EQ(fromJpeg->pixelWidth(), 16);
    EXPECT_TRUE(near(fromJpeg->colorAtPixel(8, 8), Color::rgb255(35, 172, 196), 0.03));

    // Bytes that are neither, or a cut-off file, give nothing.
    EXPECT_EQ(Image::imageWithData(fnd::Data{'G', 'I', 'F'}), nullptr);
    EXPECT_EQ(Image::imageWithData(fnd::Data(png.begin(), png.begin() + 20)), nullptr);
    EXPECT_EQ(Image::imageWithData(fnd::Data(jpeg.begin(), jpeg.begin() + 10)), nullptr);
}

// A few hundred bytes claiming 8000 × 8000 froze a page for seconds, and
// 30000 × 30000 ended the process: the header is read first and a picture
// over the pixel budget is refused as one that does not decode.
TEST_F(ImageTest, APictureClaimingMoreThanThePixelBudgetIsRefusedFromItsHeader) {
    const std::pair<int, int> claims[] = {{8000, 8000}, {20000, 20000}, {30000, 30000}, {4097, 4096}, {65000, 260}};
    for (auto [width, height] : claims) {
        for (bool jpeg : {true, false}) {
            fnd::Data bytes = jpeg ? qd::test::jpegClaiming(width, height) : qd::test::pngClaiming(width, height);
            EXPECT_LT(bytes.size(), 1024u);
            auto claimed = Image::pixelSizeOfData(bytes);
            ASSERT_TRUE(claimed) << width << "x" << height;
            EXPECT_EQ(*claimed, std::make_pair(width, height)) << (jpeg ? "jpeg " : "png ") << width;
            EXPECT_EQ(Image::imageWithData(bytes), nullptr) << (jpeg ? "jpeg " : "png ") << width << "x" << height;
        }
    }
    EXPECT_EQ(Image::pixelSizeOfData(fnd::Data{'G', 'I', 'F', '8', '9', 'a'}), std::nullopt);
    EXPECT_EQ(Image::pixelSizeOfData(fnd::Data{0xFF, 0xD8, 0xFF}), std::nullopt) << "a header cut short";
    auto within = Image::imageWithData(qd::test::jpegClaiming(8, 8));
    ASSERT_TRUE(within) << "an honest picture still decodes";
    EXPECT_EQ(within->pixelWidth(), 8);
}

// A picture shown small is decoded small: the JPEG decoder's own 1/2, 1/4
// and 1/8 steps, the largest that still covers the shown pixels, with the
// size in points unchanged.
TEST_F(ImageTest, AJpegDecodesNoLargerThanThePixelsItIsShownAt) {
    fnd::Data bytes = Image::imageWithColor(Color::greenColor(), {64, 48})->jpegData(0.8);
    struct Case {
        ui::Size fit;
        int pixelWidth;
        int pixelHeight;
    };
    // The decoder's steps where they land on the size ({32, 10}, {6, 6}),
    // the box filter for the rest of the way ({20, 15}, {40, 30}).
    const Case cases[] = {{{0, 0}, 64, 48}, {{64, 48}, 64, 48}, {{32, 10}, 32, 24}, {{16, 12}, 16, 12},
                          {{6, 6}, 8, 6},   {{100, 1}, 64, 48}, {{20, 15}, 20, 15}, {{40, 30}, 40, 30}};
    for (const auto& c : cases) {
        auto image = Image::imageWithData(bytes, 1, c.fit);
        ASSERT_TRUE(image) << c.fit.width;
        EXPECT_EQ(image->pixelWidth(), c.pixelWidth) << c.fit.width << "x" << c.fit.height;
        EXPECT_EQ(image->pixelHeight(), c.pixelHeight) << c.fit.width << "x" << c.fit.height;
        EXPECT_DOUBLE_EQ(image->size().width, 64) << c.fit.width;
        EXPECT_DOUBLE_EQ(image->size().height, 48) << c.fit.width;
        EXPECT_TRUE(near(image->colorAtPixel(c.pixelWidth / 2, c.pixelHeight / 2), Color::greenColor(), 0.1));
    }
}

// A PNG shown small is shrunk while it is read, to the smallest size that
// covers what it is shown at (aspect kept), its size in points kept: a
// 4096 × 4096 banner picture drawn 320 × 160 points on a two-pixel screen
// comes out 640 × 640, and never lies in memory whole.
TEST_F(ImageTest, APngIsShrunkWhileItIsReadToCoverThePixelsItIsShownAt) {
    fnd::Data large = qd::test::pngOfNothing(4096, 4096);
    auto banner = Image::imageWithData(large, 1, {640, 320});
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->pixelWidth(), 640);
    EXPECT_EQ(banner->pixelHeight(), 640);
    EXPECT_DOUBLE_EQ(banner->size().width, 4096);

    // The box filter keeps what lies where: red left, half-transparent blue right.
    fnd::Data halves = sample()->pngData();
    struct Case {
        ui::Size fit;
        int pixelWidth;
        int pixelHeight;
    };
    for (const Case& c : {Case{{0, 0}, 4, 2}, Case{{2, 1}, 2, 1}, Case{{8, 8}, 4, 2}}) {
        auto image = Image::imageWithData(halves, 1, c.fit);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.pixelWidth) << c.fit.width;
        EXPECT_EQ(image->pixelHeight(), c.pixelHeight) << c.fit.width;
        EXPECT_DOUBLE_EQ(image->size().width, 4) << c.fit.width;
        EXPECT_TRUE(near(image->colorAtPixel(0, 0), Color::redColor(), 0.02)) << c.fit.width;
        EXPECT_TRUE(near(image->colorAtPixel(c.pixelWidth - 1, 0), Color::rgba(0, 0, 1, 0.5), 0.02)) << c.fit.width;
    }
}

// A decoding asked to stop (the application is quitting) ends between rows
// with nothing, whatever the picture.
TEST_F(ImageTest, ADecodingAskedToStopEndsWithNothing) {
    std::stop_source stop;
    stop.request_stop();
    for (const fnd::Data& bytes : {qd::test::pngOfNothing(64, 64), sample()->jpegData(0.8)}) {
        EXPECT_TRUE(Image::imageWithData(bytes, 1, {8, 8}));
        EXPECT_FALSE(Image::imageWithData(bytes, 1, {8, 8}, stop.get_token()));
        EXPECT_FALSE(Image::imageWithData(bytes, 1, {0, 0}, stop.get_token()));
    }
}

TEST_F(ImageTest, ImageNamedFindsResourcesWithAndWithoutExtension) {
    auto folder = home() / "resources";
    std::filesystem::create_directories(folder / "images");
    write(folder / "images" / "logo.png", sample()->pngData());
    write(folder / "images" / "图标@2x.png", sample(2)->pngData());
    write(folder / "images" / "photo.jpg", Image::imageWithColor(Color::whiteColor(), {4, 4})->jpegData(0.8));
    fnd::Bundle::main().setResourcesPath(folder);

    struct Case {
        const char* name;
        bool found;
        double scale;
    };
    const Case cases[] = {
        {"logo", true, 1},  {"logo.png", true, 1},  {"图标", true, 2},     {"图标.png", true, 2},
        {"photo", true, 1}, {"photo.jpg", true, 1}, {"missing", false, 0}, {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = Image::imageNamed(c.name);
        ASSERT_EQ(image != nullptr, c.found);
        if (image) {
            EXPECT_EQ(image->scale(), c.scale);
        }
    }
    EXPECT_EQ(Image::imageNamed("logo"), Image::imageNamed("logo"));  // cached
    EXPECT_EQ(Image::imageNamed("图标")->size(), (ui::Size{2, 1}));
}

// A named resource is decoded at its first use, not when it is found: its
// size comes from the header at once, a header over the budget or no picture
// header is still refused, and pixels that then fail to decode are transparent.
TEST_F(ImageTest, NamedImagesDecodeTheirPixelsWhenFirstAsked) {
    auto folder = home() / "resources";
    std::filesystem::create_directories(folder / "images");
    fnd::Data png = sample()->pngData();
    write(folder / "images" / "logo.png", png);
    write(folder / "images" / "photo.jpg", Image::imageWithColor(Color::greenColor(), {4, 4})->jpegData(0.9));
    write(folder / "images" / "cut.png", fnd::Data(png.begin(), png.begin() + 40));
    write(folder / "images" / "bomb.jpg", qd::test::jpegClaiming(30000, 30000));
    write(folder / "images" / "text.png", fnd::Data{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    fnd::Bundle::main().setResourcesPath(folder);

    struct Case {
        const char* name;
        bool found;
        ui::Size size;
        Color firstPixel;
    };
    const Case cases[] = {
        {"logo", true, {4, 2}, Color::redColor()},
        {"photo", true, {4, 4}, Color::greenColor()},
        {"cut", true, {4, 2}, Color::clearColor()},
        {"bomb", false, {}, {}},
        {"text", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = Image::imageNamed(c.name);
        ASSERT_EQ(image != nullptr, c.found);
        if (!image) continue;
        EXPECT_EQ(image->size(), c.size);
        // A stretchable copy made before the first decode shows the same pixels.
        ImagePtr stretchable = image->resizableImageWithCapInsets({1, 1, 0, 0});
        EXPECT_TRUE(near(stretchable->colorAtPixel(0, 0), c.firstPixel, 0.1));
        EXPECT_TRUE(near(image->colorAtPixel(0, 0), c.firstPixel, 0.1));
        EXPECT_EQ(image->pixels().size(), static_cast<std::size_t>(c.size.width * c.size.height));
    }
}

TEST_F(ImageTest, ScalingKeepsTheContent) {
    ImagePtr image = sample();
    ImagePtr bigger = image->scaledToSize({8, 4});
    EXPECT_EQ(bigger->pixelWidth(), 8);
    EXPECT_TRUE(near(bigger->colorAtPixel(1, 1), Color::redColor(), 0.05));
    EXPECT_TRUE(near(bigger->colorAtPixel(6, 2), Color::rgba(0, 0, 1, 0.5), 0.05));
}

TEST_F(ImageTest, ImageViewAnimatesOnTheRunLoopClock) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 10, 10});
    ImagePtr a = Image::imageWithColor(Color::redColor(), {1, 1});
    ImagePtr b = Image::imageWithColor(Color::blueColor(), {1, 1});
    view->setImage(a);
    view->animationImages = {a, b};
    view->animationDuration = 0.6;
    view->animationRepeatCount = 1;
    view->startAnimating();
    EXPECT_EQ(view->displayedImage(), a);
    advance(0.31);
    EXPECT_EQ(view->displayedImage(), b);
    advance(0.3);  // one round done
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), a);
}

}  // namespace
