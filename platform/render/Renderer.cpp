/*
 * Walks view trees into a GraphicsContext in the order the header states, wrapping each pass in
 * CurrentRenderer so drawers can reach the renderer through currentRenderer. drawTree places a
 * view in its superview's coordinates and groups it for alpha. drawLayer draws the view's own
 * layers and recurses into its subviews through drawTree. Each top-level pass resets
 * drewAnimation_, and a spinner drawer sets it through noteAnimation. drawScreen splits the
 * windows around the status bar and keeps the animation flag across both halves.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painting.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Screen.h"

namespace render {

namespace {

constexpr double kStatusBarHeight = 20;
// The renderer of the pass now running, or null outside any pass; only CurrentRenderer changes it.
Renderer* current = nullptr;

// Makes the renderer current for the length of a drawing pass (passes may nest).
class CurrentRenderer {
public:
    // Saving the previous value lets a nested pass, such as a drawer rendering another view,
    // restore the outer renderer when it ends.
    explicit CurrentRenderer(Renderer* renderer) : saved_(current) { current = renderer; }
    ~CurrentRenderer() { current = saved_; }
    CurrentRenderer(const CurrentRenderer&) = delete;
    CurrentRenderer& operator=(const CurrentRenderer&) = delete;

private:
    Renderer* saved_;
};

// A soft shadow under the layer: a few widening, fading copies of its shape.
void drawShadow(cairo_t* cr, const ui::View& view) {
    const ui::Layer& layer = view.layer();
    if (!layer.shadowColor() || layer.shadowOpacity() <= 0) return;
    ui::Rect shape = view.bounds().offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
    constexpr int kSteps = 4;
    double spread = std::max(layer.shadowRadius(), 0.0);
    // Draws from the widest to the narrowest copy. Spread 8 grows the shape by 8, 6, 4 and 2
    // points. Each copy has a fifth of the shadow colour's alpha times the opacity, so overlap
    // makes the centre darkest.
    for (int i = kSteps; i >= 1; --i) {
        double grow = spread * i / kSteps;
        ui::Color color =
            layer.shadowColor()->withAlpha(layer.shadowColor()->alpha * layer.shadowOpacity() / (kSteps + 1));
        // The copies grow the corner radius with their size, so rounded views get rounded shadows.
        paint::fillRect(cr, shape.insetBy(-grow, -grow), color, layer.cornerRadius() + grow);
    }
}

}  // namespace

Renderer* currentRenderer() { return current; }

Renderer::Renderer(const DrawerTable& drawers) : drawers_(drawers) {}

void Renderer::drawView(ui::GraphicsContext& context, ui::View& view) {
    CurrentRenderer scope(this);
    // Cleared at the start of the pass, so drewAnimation reports only this drawing.
    drewAnimation_ = false;
    drawTree(context, view, false);
}

void Renderer::drawTree(ui::GraphicsContext& context, ui::View& view, bool positioned) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    const ui::Rect bounds = view.bounds();
    if (positioned) {
        // Superview coordinates → this view's bounds coordinates, turning about the centre.
        cairo_translate(cr, view.center().x, view.center().y);
        context.concat(view.transform());
        cairo_translate(cr, -bounds.midX(), -bounds.midY());
    } else {
        // Unpositioned, the bounds origin lands on the context origin; a bounds of (10, 20, …) is
        // shifted by (−10, −20).
        cairo_translate(cr, -bounds.minX(), -bounds.minY());
    }
    bool grouped = view.alpha() < 1;
    // Alpha applies to the view and its subviews drawn as one picture, so overlapping subviews do
    // not show through each other.
    if (grouped) cairo_push_group(cr);
    drawLayer(context, view);
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

void Renderer::drawLayer(ui::GraphicsContext& context, ui::View& view) {
    cairo_t* cr = context.cairo();
    const ui::Rect bounds = view.bounds();
    const ui::Layer& layer = view.layer();
    drawShadow(cr, view);
    if (const auto& background = view.backgroundColor()) paint::fillRect(cr, bounds, *background, layer.cornerRadius());

    // The clip lives inside this save, so the shadow and background above and the border below are
    // drawn outside it.
    cairo_save(cr);
    if (view.clips()) {
        cairo_new_path(cr);
        paint::roundedRect(cr, bounds, layer.cornerRadius());
        cairo_clip(cr);
    }
    const DrawerTable::Drawer* drawer = drawers_.find(view);
    if (drawer && drawer->content) {
        // Each drawer runs inside its own save and restore, so changes it makes to the source,
        // line width or transform do not leak into later steps.
        cairo_save(cr);
        drawer->content(context, view);
        cairo_restore(cr);
    }
    if (view.drawsContent()) {
        cairo_save(cr);
        // drawRect finds its context through GraphicsContext, so this one is pushed for the call
        // and popped afterwards.
        ui::GraphicsContext::push(&context);
        view.drawRect(bounds);
        ui::GraphicsContext::pop();
        cairo_restore(cr);
    }
    // A copy: drawing must not be disturbed by a tree changed meanwhile.
    auto subviews = view.subviews();
    for (const auto& subview : subviews) drawTree(context, *subview, true);
    if (drawer && drawer->overlay) {
        cairo_save(cr);
        drawer->overlay(context, view);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The border is stroked after the clip is removed, inside the bounds and over everything else
    // the view drew.
    paint::strokeRect(cr, bounds, layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
    view.clearNeedsDisplay();
}

void Renderer::drawWindows(ui::GraphicsContext& context, const std::vector<ui::WindowPtr>& windows) {
    CurrentRenderer scope(this);
    drewAnimation_ = false;
    for (const auto& window : windows) {
        // Null entries in the list are skipped.
        if (!window) continue;
        window->prepareForDisplay();
        // Windows are drawn as positioned, so each window's centre and transform place it in
        // screen coordinates.
        drawTree(context, *window, true);
    }
}

void Renderer::drawScreen(ui::GraphicsContext& context) {
    auto app = ui::Application::sharedApplication();
    auto windows = app->windows();
    // The status bar lies at its own level: over the application's windows, under alerts.
    auto firstAbove = std::find_if(windows.begin(), windows.end(),
                                   [](const auto& w) { return w->windowLevel >= ui::WindowLevel::StatusBar; });
    std::vector<ui::WindowPtr> below(windows.begin(), firstAbove);
    std::vector<ui::WindowPtr> above(firstAbove, windows.end());
    drawWindows(context, below);
    // The second drawWindows call clears the flag, so the first half's result is kept here and
    // merged back afterwards.
    bool animated = drewAnimation_;
    // With no windows at all, no status bar is drawn.
    if (drawsStatusBar && !app->statusBarHidden && !windows.empty()) drawStatusBar(context);
    drawWindows(context, above);
    drewAnimation_ = drewAnimation_ || animated;
}

void Renderer::drawStatusBar(ui::GraphicsContext& context) {
    cairo_t* cr = context.cairo();
    auto app = ui::Application::sharedApplication();
    ui::Color ink =
        app->statusBarStyle == ui::StatusBarStyle::LightContent ? ui::Color::whiteColor() : ui::Color::blackColor();
    double width = ui::Screen::mainScreen().bounds().width();
    // Signal dots on the left.
    for (int i = 0; i < 5; ++i) paint::fillEllipse(cr, {6.0 + i * 7, 7, 5.5, 5.5}, ink);
    // The time of the run loop's clock in the middle.
    std::time_t seconds = static_cast<std::time_t>(fnd::RunLoop::main().now());
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string time = fnd::format("%d:%02d", local.tm_hour, local.tm_min);
    ui::Font font = ui::Font::boldSystemFontOfSize(12);
    ui::Size size = ui::TextMeasure::singleLineSize(time, font);
    ui::TextAttributes attributes;
    attributes.foregroundColor = ink;
    ui::TextLayoutOptions options;
    options.numberOfLines = 1;
    paint::drawText(cr, ui::AttributedString(time, attributes),
                    {(width - size.width) / 2, (kStatusBarHeight - size.height) / 2, 0, 0}, font, options, false);
    // The battery on the right; a spinner while requests are in flight.
    paint::strokeRect(cr, {width - 31, 6, 24, 10.5}, ink, 1, 2.5);
    paint::fillRect(cr, {width - 29, 8, 18, 6.5}, ink, 1);
    paint::fillRect(cr, {width - 6.5, 9, 1.5, 4.5}, ink);
    // The network activity mark is an 11-point square stroked with radius 5.5, which makes it a
    // ring.
    if (app->isNetworkActivityIndicatorVisible()) paint::strokeRect(cr, {width - 50, 5, 11, 11}, ink, 1.5, 5.5);
}

ui::ImagePtr Renderer::renderScreen(double scale) {
    ui::ImageContext image(ui::Screen::mainScreen().bounds().size, true, scale);
    drawScreen(image.context());
    return image.image();
}

ui::ImagePtr Renderer::renderView(ui::View& view, double scale) {
    // Pending layout runs first, so the image is sized from the view's final bounds.
    view.layoutIfNeeded();
    ui::ImageContext image(view.bounds().size, true, scale);
    drawView(image.context(), view);
    return image.image();
}

bool writePNG(const ui::Image& image, const std::filesystem::path& path) {
    fnd::Data png = image.pngData();
    // An image that cannot be encoded gives no data and counts as a failure before any file is
    // touched.
    if (png.empty()) return false;
    std::error_code error;
    // Directory creation errors go to the error code and are not checked; if the directory is
    // still missing, the atomic write fails and that result is returned.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    return fnd::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())).ok();
}

}  // namespace render
