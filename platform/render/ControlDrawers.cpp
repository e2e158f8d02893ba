// Controls: buttons (background image in the current state, the system
// types' marks), bar and tab items, switches, sliders and page dots. Titles
// and images of buttons are their own subviews and draw themselves.
#include <algorithm>
#include <cmath>

#include "platform/render/BuiltInDrawers.h"
#include "platform/render/Painting.h"
#include "platform/ui/AlertBoxView.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"

namespace render {

namespace {

// Point size of tab titles; kDimmed darkens highlighted backgrounds and kTrackGray is the default
// right-hand slider track.
constexpr double kTabTitleSize = 10;
const ui::Color kDimmed = ui::Color::white(0, 0.3);
const ui::Color kTrackGray = ui::Color::white(0.72);
const ui::Color kSwitchGreen = ui::Color::rgba(0.3, 0.85, 0.39);

// Draws what `body` draws at the given opacity (disabled controls fade).
template <class Body>
void withOpacity(cairo_t* cr, double alpha, Body&& body) {
    // Fully opaque bodies draw straight through, skipping the offscreen group.
    if (alpha >= 1) return body();
    // Drawn into a group and painted once at `alpha`, so overlapping parts such as a thumb over
    // its track fade as one instead of showing through each other.
    cairo_push_group(cr);
    body();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// The circled "i" or "+" of the system's small buttons.
void drawSystemMark(cairo_t* cr, const ui::Button& button) {
    ui::ButtonType type = button.buttonType();
    // Custom and System buttons have no mark, and neither does a button showing its own image.
    if (type == ui::ButtonType::Custom || type == ui::ButtonType::System || button.currentImage()) return;
    ui::Color ink = button.isHighlighted() ? button.tintColor().withAlpha(0.2) : button.tintColor();
    ui::Rect b = button.bounds();
    // At most 22 points and never larger than the button: a 30 by 16 button gets a 16-point
    // circle.
    double size = std::min({22.0, b.width(), b.height()});
    ui::Rect circle{b.midX() - size / 2, b.midY() - size / 2, size, size};
    // Stroking with a corner radius of half the side draws a circle.
    paint::strokeRect(cr, circle, ink, 1, size / 2);
    ui::Point c = circle.center();
    // A quarter of the side: at 22 points the arms reach 5.5 from the centre, so the plus is 11
    // across.
    double arm = size * 0.25;
    if (type == ui::ButtonType::ContactAdd) {
        paint::line(cr, {c.x - arm, c.y}, {c.x + arm, c.y}, ink, 1.5);
        paint::line(cr, {c.x, c.y - arm}, {c.x, c.y + arm}, ink, 1.5);
    } else {
        // The "i": a 2-point dot above, and a stem from a third of an arm above centre to a full
        // arm below.
        paint::fillEllipse(cr, {c.x - 1, c.y - arm - 1.5, 2, 2}, ink);
        paint::line(cr, {c.x, c.y - arm / 3}, {c.x, c.y + arm}, ink, 2);
    }
}

void drawButton(ui::GraphicsContext& context, ui::Button& button) {
    cairo_t* cr = context.cairo();
    if (auto background = button.currentBackgroundImage()) {
        // Half opacity only for a disabled button that asks to dim its image.
        double alpha = !button.isEnabled() && button.adjustsImageWhenDisabled() ? 0.5 : 1;
        paint::drawImage(cr, *background, button.bounds(), alpha);
        // The platform darkens a highlighted background unless told not to.
        bool ownHighlight = button.backgroundImageForState(ui::ControlState::Highlighted) !=
                            button.backgroundImageForState(ui::ControlState::Normal);
        if (button.isHighlighted() && button.adjustsImageWhenHighlighted() && !ownHighlight) {
            paint::tintImage(cr, *background, button.bounds(), kDimmed);
        }
    }
    // Drawn after the background so the mark sits on top.
    drawSystemMark(cr, button);
}

std::shared_ptr<ui::TabBar> tabBarOf(const ui::View& view) {
    // Tab items are told apart by having a TabBar as their direct superview.
    return std::dynamic_pointer_cast<ui::TabBar>(view.superview());
}

// Tab items: the image on top, the small title below, both tinted when selected.
void drawTabItem(cairo_t* cr, ui::BarItemView& item, const ui::TabBar& bar) {
    ui::Rect b = item.bounds();
    ui::Color ink =
        item.isSelected() ? bar.selectedImageTintColor().value_or(item.tintColor()) : ui::Color::white(0.57);
    // Without an image the 14-point title box is centred on the item; with one it moves to 15
    // points above the bottom.
    double titleTop = b.midY() - 7;
    if (auto image = item.image()) {
        ui::Size size = image->size();
        // Images taller than 30 points are scaled down to 30, keeping their shape: a 40 by 60
        // image draws at 20 by 30.
        double scale = size.height > 30 ? 30 / size.height : 1;
        ui::Rect rect{b.midX() - size.width * scale / 2, b.minY() + 4, size.width * scale, size.height * scale};
        if (item.isSelected()) {
            // Selected images go through tintImage with `ink`; unselected ones draw in their own
            // colours.
            paint::tintImage(cr, *image, rect, ink);
        } else {
            paint::drawImage(cr, *image, rect);
        }
        titleTop = b.maxY() - 15;
    }
    ui::TextAttributes attributes;
    attributes.foregroundColor = ink;
    ui::TextLayoutOptions options;
    options.numberOfLines = 1;
    options.alignment = ui::TextAlignment::Center;
    paint::drawText(cr, ui::AttributedString(item.title(), attributes), {b.minX(), titleTop, b.width(), 14},
                    ui::Font::systemFontOfSize(kTabTitleSize), options, false);
}

// The buttons of an alert or a sheet are parted by hairlines.
bool isAlertButton(const ui::BarItemView& item) {
    auto box = item.superview();
    // An alert button sits in a box whose own superview is the AlertBoxView.
    return box && std::dynamic_pointer_cast<ui::AlertBoxView>(box->superview());
}

void drawBarItem(ui::GraphicsContext& context, ui::BarItemView& item) {
    cairo_t* cr = context.cairo();
    // Tab items are drawn entirely by drawTabItem; nothing below applies to them.
    if (auto bar = tabBarOf(item)) return drawTabItem(cr, item, *bar);
    if (isAlertButton(item)) {
        ui::Rect b = item.bounds();
        // Alert buttons get a gray fill when highlighted and a faint hairline on top, then go on
        // to draw their image like any other item.
        if (item.isHighlighted()) paint::fillRect(cr, b, ui::Color::white(0.85));
        paint::fillRect(cr, {b.minX(), b.minY(), b.width(), hairline()}, ui::Color::white(0, 0.2));
    }
    auto image = item.image();
    if (!image) return;
    ui::Rect b = item.bounds();
    ui::Size size = image->size();
    // An item with no title centres its image; with a title the image sits 8 points from the left.
    double x = item.title().empty() ? b.midX() - size.width / 2 : b.minX() + 8;
    ui::Rect rect{x, b.midY() - size.height / 2, size.width, size.height};
    // Highlighted items draw their image at 0.2 opacity.
    paint::drawImage(cr, *image, rect, item.isHighlighted() ? 0.2 : 1);
}

void drawSwitch(ui::GraphicsContext& context, ui::Switch& control) {
    cairo_t* cr = context.cairo();
    withOpacity(cr, control.isEnabled() ? 1 : 0.5, [&] {
        // The switch draws at a fixed 51 by 31 from its own origin, whatever its bounds; a radius
        // of 15.5, half the height, makes the track a pill.
        ui::Rect track{0, 0, 51, 31};
        if (control.isOn()) {
            paint::fillRect(cr, track, control.onTintColor().value_or(kSwitchGreen), 15.5);
        } else {
            paint::fillRect(cr, track, ui::Color::whiteColor(), 15.5);
            paint::strokeRect(cr, track, ui::Color::white(0.89), 1.5, 15.5);
        }
        // The 27-point thumb sits 2 points in from either end: x 22 when on, ending at 49, and 2
        // when off; its shadow is the same circle one point lower.
        ui::Rect thumb{control.isOn() ? 22.0 : 2.0, 2, 27, 27};
        paint::fillEllipse(cr, thumb.offsetBy(0, 1), ui::Color::white(0, 0.12));
        paint::fillEllipse(cr, thumb, control.thumbTintColor().value_or(ui::Color::whiteColor()));
        paint::strokeRect(cr, thumb, ui::Color::white(0, 0.08), 0.5, 13.5);
    });
}

void drawTrackPart(cairo_t* cr, const ui::Rect& rect, const ui::ImagePtr& image, const ui::Color& color) {
    if (image) return paint::drawImage(cr, *image, rect);
    // Without an image each part is a bar whose ends are rounded at half its height.
    paint::fillRect(cr, rect, color, rect.height() / 2);
}

void drawSlider(ui::GraphicsContext& context, ui::Slider& slider) {
    cairo_t* cr = context.cairo();
    withOpacity(cr, slider.isEnabled() ? 1 : 0.5, [&] {
        ui::Rect b = slider.bounds();
        ui::Rect thumb = slider.thumbRect();
        ui::ControlStates state = slider.state();
        auto minImage = slider.minimumTrackImageForState(state);
        auto maxImage = slider.maximumTrackImageForState(state);
        // The track is as tall as the minimum-track image, or else 2 points, and both parts share
        // that height.
        double height = minImage ? minImage->size().height : 2;
        double top = b.midY() - height / 2;
        // The track splits under the thumb's centre: bounds from 0 to 200 with the thumb centred
        // at 50 give a left part of 0 to 50 and a right part of 50 to 200.
        double split = thumb.midX();
        drawTrackPart(cr, {split, top, b.maxX() - split, height}, maxImage,
                      slider.maximumTrackTintColor().value_or(kTrackGray));
        drawTrackPart(cr, {b.minX(), top, split - b.minX(), height}, minImage,
                      slider.minimumTrackTintColor().value_or(slider.tintColor()));
        // A thumb image replaces the drawn thumb, its shadow and its outline.
        if (auto image = slider.thumbImageForState(state)) return paint::drawImage(cr, *image, thumb);
        paint::fillEllipse(cr, thumb.offsetBy(0, 1.5), ui::Color::white(0, 0.15));
        paint::fillEllipse(cr, thumb, slider.thumbTintColor().value_or(ui::Color::whiteColor()));
        paint::strokeRect(cr, thumb, ui::Color::white(0, 0.1), 0.5, thumb.width() / 2);
    });
}

void drawPageControl(ui::GraphicsContext& context, ui::PageControl& control) {
    cairo_t* cr = context.cairo();
    long pages = control.numberOfPages();
    // No pages draws nothing, and neither does a single page when hidesForSinglePage is set.
    if (pages <= 0 || (control.hidesForSinglePage() && pages == 1)) return;
    for (long page = 0; page < pages; ++page) {
        ui::Rect dot = control.dotRect(page);
        const ui::Color& color =
            page == control.currentPage() ? control.currentPageIndicatorTintColor() : control.pageIndicatorTintColor();
        paint::fillEllipse(cr, dot, color);
        // A positive strokeWidth rings every dot in the current page's colour.
        if (control.strokeWidth() > 0) {
            paint::strokeRect(cr, dot, control.currentPageIndicatorTintColor(), control.strokeWidth(), dot.width() / 2);
        }
    }
}

}  // namespace

void addControlDrawers(DrawerTable& table) {
    table.add<ui::Button>(drawButton);
    table.add<ui::BarItemView>(drawBarItem);
    table.add<ui::Switch>(drawSwitch);
    table.add<ui::Slider>(drawSlider);
    table.add<ui::PageControl>(drawPageControl);
}

}  // namespace render
