// Web views: the engine's last frame copied into the view's rectangle (the
// frame already shows the page scrolled to the scroll view's offset).
#include "platform/render/BuiltInDrawers.h"
#include "platform/render/Painting.h"
#include "platform/web/WebView.h"

namespace render {

namespace {

void drawWebView(ui::GraphicsContext& context, web::WebView& view) {
    if (auto frame = view.currentFrame()) paint::drawImage(context.cairo(), *frame, view.bounds());
}

}  // namespace

void addWebDrawers(DrawerTable& table) { table.add<web::WebView>(drawWebView); }

}  // namespace render
