// Shared by the renderer's tests: a fixture with a white key window of the
// standard screen, and readings of a region of a rendered image.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

// Pixels of the region (points, at the image's scale), row by row.
inline std::vector<std::uint32_t> regionPixels(const ui::Image& image, const ui::Rect& points) {
    std::vector<std::uint32_t> pixels;
    double scale = image.scale();
    int x0 = static_cast<int>(points.minX() * scale);
    int y0 = static_cast<int>(points.minY() * scale);
    int x1 = std::min(image.pixelWidth(), static_cast<int>(points.maxX() * scale));
    int y1 = std::min(image.pixelHeight(), static_cast<int>(points.maxY() * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            pixels.push_back(image.pixels()[static_cast<std::size_t>(y * image.pixelWidth() + x)]);
    }
    return pixels;
}

// The mean brightness (0 black … 1 white) of the region.
inline double meanBrightness(const ui::Image& image, const ui::Rect& points) {
    auto pixels = regionPixels(image, points);
    if (pixels.empty()) return 0;
    double sum = 0;
    for (std::uint32_t p : pixels) sum += (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / (3.0 * 255);
    return sum / static_cast<double>(pixels.size());
}

// How many pixels of the region are not (nearly) white.
inline std::size_t inkedPixels(const ui::Image& image, const ui::Rect& points) {
    std::size_t count = 0;
    for (std::uint32_t p : regionPixels(image, points)) {
        if (((p >> 16) & 0xff) < 200 || ((p >> 8) & 0xff) < 200 || (p & 0xff) < 200) ++count;
    }
    return count;
}

class RenderTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ui::Screen::mainScreen().reset();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        window->makeKeyAndVisible();
    }

    ui::ImagePtr screen() { return renderer.renderScreen(); }

    // Writes the image into the test's home, and also into the folder named
    // by QD_RENDER_SNAPSHOTS when set, for a person to look at.
    bool keep(const ui::Image& image, const std::string& name) {
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"); folder && *folder) {
            render::writePNG(image, std::filesystem::path(folder) / name);
        }
        return render::writePNG(image, home() / name);
    }

    std::shared_ptr<ui::Window> window;
    render::Renderer renderer;
};

}  // namespace qd::test
