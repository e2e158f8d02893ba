// Images by content mode, progress bars and spinners. A spinning indicator
// turns with the run loop's clock (twelve steps a second) and tells the
// renderer that it drew something moving, so that a host keeps redrawing.
#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/render/BuiltInDrawers.h"
#include "platform/render/Painting.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressView.h"

namespace render {

namespace {

constexpr int kSpokes = 12;

// An image view with no image to show draws nothing; otherwise contentRect places the image for
// the view's content mode within its bounds.
void drawImageView(ui::GraphicsContext& context, ui::ImageView& view) {
    auto image = view.displayedImage();
    if (!image) return;
    paint::drawImage(context.cairo(), *image, paint::contentRect(view.contentMode(), image->size(), view.bounds()));
}

void drawProgressView(ui::GraphicsContext& context, ui::ProgressView& view) {
    cairo_t* cr = context.cairo();
    ui::Rect b = view.bounds();
    // The track fills the whole bounds, in a half-transparent grey when no track tint is set.
    paint::fillRect(cr, b, view.trackTintColor().value_or(ui::Color::white(0.72, 0.5)));
    // The filled part starts at the left and spans width × progress; 0.4 of a 200-point bar covers
    // 80 points.
    paint::fillRect(cr, {b.minX(), b.minY(), b.width() * view.progress(), b.height()},
                    view.progressTintColor().value_or(view.tintColor()));
}

ui::Color spinnerColor(const ui::ActivityIndicatorView& view) {
    if (view.color()) return *view.color();
    return view.activityIndicatorViewStyle() == ui::ActivityIndicatorViewStyle::Gray ? ui::Color::white(0.5)
                                                                                     : ui::Color::whiteColor();
}

void drawSpinner(ui::GraphicsContext& context, ui::ActivityIndicatorView& view) {
    // A stopped spinner that does not hide when stopped still draws, frozen at phase 0.
    if (!view.isAnimating() && view.hidesWhenStopped()) return;
    cairo_t* cr = context.cairo();
    double size = view.activityIndicatorViewStyle() == ui::ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    ui::Point c = view.bounds().center();
    int phase = 0;
    if (view.isAnimating()) {
        // For example, at 3.25 seconds, 3.25 × 12 = 39, and 39 mod 12 gives phase 3.
        phase = static_cast<int>(std::fmod(fnd::RunLoop::main().now() * kSpokes, kSpokes));
        // Flags the pass as animated, so a host keeps redrawing while the spinner turns.
        if (auto* renderer = currentRenderer()) renderer->noteAnimation();
    }
    ui::Color color = spinnerColor(view);
    double inner = size * 0.25;
    double outer = size * 0.5;
    for (int i = 0; i < kSpokes; ++i) {
        double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        // Age counts steps since spoke i was lit, wrapped into 0…11 even when phase − i is
        // negative: phase 3 and spoke 5 give 10.
        int age = ((phase - i) % kSpokes + kSpokes) % kSpokes;
        // Brightness falls linearly from 1 for the lit spoke to 0.25 at age 11.
        double fade = 1 - 0.75 * age / (kSpokes - 1);
        ui::Point from{c.x + std::cos(angle) * inner, c.y + std::sin(angle) * inner};
        ui::Point to{c.x + std::cos(angle) * outer, c.y + std::sin(angle) * outer};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint::line(cr, from, to, color.withAlpha(color.alpha * fade), size / 12);
    }
}

}  // namespace

void addIndicatorDrawers(DrawerTable& table) {
    table.add<ui::ImageView>(drawImageView);
    table.add<ui::ProgressView>(drawProgressView);
    table.add<ui::ActivityIndicatorView>(drawSpinner);
}

}  // namespace render
