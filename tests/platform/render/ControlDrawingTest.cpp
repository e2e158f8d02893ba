/*
 * Renders each control and image view onto the fixture's white window and checks its drawn state
 * by sampling pixels at chosen points, each sorted into a coarse tone. A table of cases pairs a
 * factory that builds and configures one view with the probes expected for it. The loop adds the
 * view, renders once, checks the probes, runs extra checks for page dots and buttons, and then
 * removes the view, so the next case starts on a plain white screen. A second test watches a text
 * view's placeholder disappear when text is set and return when it is cleared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace qd::test {
namespace {

// These are coarse colour classes: a pixel that matches none of the thresholds in toneAt counts as
// Grey.
enum class Tone { White, Red, Blue, Green, Dark, Grey };

// The tone of the pixel at the point (screen points).
Tone toneAt(const ui::Image& image, ui::Point point) {
    // Points are scaled by the image's scale and truncated to whole pixels, so at scale 2 the
    // point (56, 115.5) reads pixel (112, 231).
    ui::Color c =
        image.colorAtPixel(static_cast<int>(point.x * image.scale()), static_cast<int>(point.y * image.scale()));
    if (c.red > 0.95 && c.green > 0.95 && c.blue > 0.95) return Tone::White;
    if (c.red > 0.8 && c.green < 0.3 && c.blue < 0.3) return Tone::Red;
    // The first matching rule wins, and Blue ignores the green channel, so a pixel high in both
    // blue and green counts as Blue, not Green.
    if (c.blue > 0.8 && c.red < 0.3) return Tone::Blue;
    if (c.green > 0.7 && c.red < 0.5 && c.blue < 0.5) return Tone::Green;
    // Dark needs all three channels low, so the black track and black dots land here rather than
    // in Grey.
    if (c.red < 0.35 && c.green < 0.35 && c.blue < 0.35) return Tone::Dark;
    return Tone::Grey;
}

// One expectation: the tone the rendered screen must show at a point given in window points.
struct Probe {
    ui::Point point;
    Tone tone;
};

// make builds a fresh, configured view on each call; probes may be empty when a case is checked
// separately, as the page dots are.
struct Case {
    const char* name;
    std::function<ui::ViewPtr()> make;
    std::vector<Probe> probes;
};

// A 10×10-point square red image at scale 2, so in the wider 100×50 frame each content mode places
// it differently.
ui::ImagePtr red() { return ui::Image::imageWithColor(ui::Color::redColor(), {10, 10}, 2); }

// Every image case uses this same frame and image, so only the content mode differs between them.
std::shared_ptr<ui::ImageView> imageView(ui::ContentMode mode) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect{50, 100, 100, 50});
    view->setImage(red());
    view->setContentMode(mode);
    return view;
}

class ControlDrawingTest : public RenderTest {};

TEST_F(ControlDrawingTest, ControlsAndImagesDrawTheirState) {
    // For aspect fit, the square image fills a 50×50 area centred in the 100×50 frame, x 75 to
    // 125, so x 60 stays white and x 100 is red; for top left the image keeps its 10-point size in
    // the corner, so x 55 is red and x 65 white.
    const Case cases[] = {
        {"switch on",
         [] {
             // Probes at y 115.5 cross the middle of the switch's 31-point height, 100 + 15.5.
             auto view = std::make_shared<ui::Switch>(ui::Rect{50, 100, 51, 31});
             view->setOn(true);
             return view;
         },
         {{{56, 115.5}, Tone::Green}, {{87, 115.5}, Tone::White}}},
        {"switch off",
         [] {
             return std::make_shared<ui::Switch>(ui::Rect{50, 100, 51, 31});
         },
         {{{92, 115.5}, Tone::White}, {{56, 115.5}, Tone::White}}},
        {"progress half way",
         [] {
             // With progress 0.5 over 200 points, the blue fill runs from x 50 to about x 150, so
             // x 100 falls inside it and x 200 on the grey rest of the track.
             auto view = std::make_shared<ui::ProgressView>(ui::Rect{50, 100, 200, 4});
             view->setProgress(0.5);
             view->setProgressTintColor(ui::Color::blueColor());
             return view;
         },
         {{{100, 102}, Tone::Blue}, {{200, 102}, Tone::Grey}}},
        {"slider at a quarter",
         [] {
             // x 55 lies on the red minimum track, left of the thumb, and x 250 on the black
             // maximum track, which toneAt reports as Dark.
             auto view = std::make_shared<ui::Slider>(ui::Rect{50, 100, 228, 31});
             view->setValue(0.25);
             view->setMinimumTrackTintColor(ui::Color::redColor());
             view->setMaximumTrackTintColor(ui::Color::blackColor());
             return view;
         },
         {{{55, 115.5}, Tone::Red}, {{250, 115.5}, Tone::Dark}, {{50 + 14 + 50, 115.5}, Tone::White}}},
        {"page dots",
         [] {
             // No probes here: the dot centres come from dotRect, and the loop checks them after
             // rendering.
             auto view = std::make_shared<ui::PageControl>(ui::Rect{50, 100, 200, 20});
             view->setNumberOfPages(3);
             view->setCurrentPage(1);
             view->setPageIndicatorTintColor(ui::Color::blackColor());
             view->setCurrentPageIndicatorTintColor(ui::Color::redColor());
             return view;
         },
         {}},
        {"image aspect fit",
         [] { return imageView(ui::ContentMode::ScaleAspectFit); },
         {{{60, 125}, Tone::White}, {{100, 125}, Tone::Red}}},
        {"image scale to fill",
         [] { return imageView(ui::ContentMode::ScaleToFill); },
         {{{60, 125}, Tone::Red}, {{145, 145}, Tone::Red}}},
        {"image top left",
         [] { return imageView(ui::ContentMode::TopLeft); },
         {{{55, 105}, Tone::Red}, {{65, 105}, Tone::White}}},
        {"button background, highlighted darker",
         [] {
             // Only the Normal state gets a background; the loop then highlights the button and
             // expects that same background to be drawn dimmer.
             auto view = ui::Button::buttonWithType(ui::ButtonType::Custom);
             view->setFrame({50, 100, 100, 40});
             view->setBackgroundImage(ui::Image::imageWithColor(ui::Color::blueColor(), {4, 4}),
                                      ui::ControlState::Normal);
             return view;
         },
         {{{100, 120}, Tone::Blue}}},
    };
    for (const auto& c : cases) {
        auto view = c.make();
        // Each view is added here and removed at the end of its pass, so every case renders over
        // the same white window.
        window->addSubview(view);
        // This renders the whole window once; all of this case's probes read the one image.
        auto image = screen();
        for (const auto& probe : c.probes) {
            EXPECT_EQ(toneAt(*image, probe.point), probe.tone) << c.name << " at " << ui::toString(probe.point);
        }
        if (auto dots = std::dynamic_pointer_cast<ui::PageControl>(view)) {
            for (long page = 0; page < 3; ++page) {
                // dotRect is in the page control's own coordinates; converting its centre to
                // nullptr maps it to the window coordinates that toneAt reads. Page 1 is current,
                // so its dot must be red and the other two Dark.
                ui::Point centre = dots->convertPointToView(dots->dotRect(page).center(), nullptr);
                EXPECT_EQ(toneAt(*image, centre), page == 1 ? Tone::Red : Tone::Dark) << "dot " << page;
            }
        }
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
            button->setHighlighted(true);
            // Pixel (200, 240) is point (100, 120), the button's centre, at a screen scale of 2; a
            // fresh render must show its blue below 0.9.
            EXPECT_LT(screen()->colorAtPixel(200, 240).blue, 0.9) << "a highlighted background is dimmed";
        }
        view->removeFromSuperview();
    }
}

TEST_F(ControlDrawingTest, TextViewShowsItsPlaceholderOnlyWhileEmpty) {
    auto view = std::make_shared<ui::TextView>(ui::Rect{20, 100, 280, 80});
    view->setFont(ui::Font::systemFontOfSize(20));
    view->setPlaceholder("请输入...");
    view->setPlaceholderColor(ui::Color::redColor());
    window->addSubview(view);
    // Counts the pixels in the view's frame whose red byte, bits 16 to 23, is above 200 while
    // green and blue are below 80; only the red placeholder colour should pass.
    auto redPixels = [&] {
        auto image = screen();
        std::size_t count = 0;
        for (std::uint32_t p : regionPixels(*image, view->frame())) {
            if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80) ++count;
        }
        return count;
    };
    EXPECT_GT(redPixels(), 20u) << "the empty view shows its placeholder";
    EXPECT_EQ(view->visibleText(), "请输入...");

    view->setText("评论");
    // The red count must drop to zero while the frame still has ink, so the text replaced the
    // placeholder rather than being drawn over it.
    EXPECT_EQ(redPixels(), 0u) << "text takes the placeholder's place";
    EXPECT_GT(inkedPixels(*screen(), view->frame()), 20u);
    EXPECT_EQ(view->visibleText(), "评论");

    // Setting the empty string counts as empty again, so the placeholder must be drawn once more.
    view->setText("");
    EXPECT_GT(redPixels(), 20u) << "emptied again, the placeholder returns";
}

}  // namespace
}  // namespace qd::test
