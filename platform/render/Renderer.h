// Draws view trees with Cairo and Pango. A view is drawn as the platform
// composites its layer: its transform about its centre, its alpha over the
// whole subtree, the background (rounded by the layer's corner radius), the
// clip when it clips, its class's drawer (DrawerTable.h), its drawRect when
// it draws content (with a GraphicsContext current), its subviews in order,
// its class's overlay, then the layer's border on top. Hidden views and
// views with alpha below 0.01 are not drawn.
//
// The screen is every visible window, lowest level first (so alerts and
// sheets, in their own window, lie over the application's window), each
// brought up to date (Window::prepareForDisplay) before it is drawn, with
// the status bar over the application's window unless it is hidden.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/DrawerTable.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace render {

class Renderer {
public:
    explicit Renderer(const DrawerTable& drawers = DrawerTable::shared());

    // The view and its subviews with the view's bounds at the context's
    // origin (its own position and transform left out; its alpha kept).
    void drawView(ui::GraphicsContext& context, ui::View& view);
    // The given windows, bottom first, each at its frame.
    void drawWindows(ui::GraphicsContext& context, const std::vector<ui::WindowPtr>& windows);
    // The application's visible windows and the status bar.
    void drawScreen(ui::GraphicsContext& context);

    // The screen (or one view, at its bounds size) as an image, at the scale
    // (0: the main screen's), on white.
    ui::ImagePtr renderScreen(double scale = 0);
    ui::ImagePtr renderView(ui::View& view, double scale = 0);

    // True when the last drawing showed something that moves by itself (a
    // spinning activity indicator): a host redraws on a timer then.
    bool drewAnimation() const { return drewAnimation_; }
    void noteAnimation() { drewAnimation_ = true; }

    bool drawsStatusBar = true;

private:
    void drawTree(ui::GraphicsContext& context, ui::View& view, bool positioned);
    void drawLayer(ui::GraphicsContext& context, ui::View& view);
    void drawStatusBar(ui::GraphicsContext& context);

    const DrawerTable& drawers_;
    bool drewAnimation_ = false;
};

// Writes the image as a PNG file (atomically); false when it cannot.
bool writePNG(const ui::Image& image, const std::filesystem::path& path);

// The renderer being used right now, for drawers that need it (nothing outside a drawing pass).
Renderer* currentRenderer();

}  // namespace render
