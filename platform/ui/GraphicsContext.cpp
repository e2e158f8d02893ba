/*
 * Keeps a process-wide stack of GraphicsContext pointers, whose last entry is the current one, and
 * maps each drawing call onto the wrapped Cairo context. Fill and stroke colours and the alpha
 * live in the object rather than in Cairo, and applyColor combines them only when fillPath or
 * strokePath runs. The compound helpers (fillRect, strokeRect, clipToRect) each start a new path,
 * so any path being built is dropped. Images are wrapped as temporary Cairo surfaces, and text
 * goes through Pango layouts.
 */
#include "platform/ui/GraphicsContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/PangoText.h"

namespace ui {

namespace {
// A function-local static, created on first use; it holds non-owning pointers that push and pop
// manage.
std::vector<GraphicsContext*>& stack() {
    static std::vector<GraphicsContext*> contexts;
    return contexts;
}

// A Cairo surface over an image's pixels (read only; caller destroys).
cairo_surface_t* surfaceOf(const Image& image) {
    // The surface points straight at the image's ARGB32 pixels, with a stride of four bytes per
    // pixel; the const_cast is needed because Cairo takes a mutable pointer.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight(),
                                               image.pixelWidth() * 4);
}
}  // namespace

GraphicsContext::GraphicsContext(cairo_t* cairo) : cairo_(cairo) {}

// A context destroyed while still pushed is removed from wherever it sits on the stack, so
// current() never returns a dangling pointer.
GraphicsContext::~GraphicsContext() {
    auto& contexts = stack();
    std::erase(contexts, this);
}

GraphicsContext* GraphicsContext::current() { return stack().empty() ? nullptr : stack().back(); }
void GraphicsContext::push(GraphicsContext* context) { stack().push_back(context); }
// Popping an empty stack does nothing.
void GraphicsContext::pop() {
    if (!stack().empty()) stack().pop_back();
}

void GraphicsContext::saveGState() { cairo_save(cairo_); }
void GraphicsContext::restoreGState() { cairo_restore(cairo_); }
void GraphicsContext::translate(double dx, double dy) { cairo_translate(cairo_, dx, dy); }
void GraphicsContext::scale(double sx, double sy) { cairo_scale(cairo_, sx, sy); }
void GraphicsContext::rotate(double radians) { cairo_rotate(cairo_, radians); }

// AffineTransform's a, b, c, d, tx, ty fill Cairo's xx, yx, xy, yy, x0, y0 in that order.
void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cairo_, &m);
}

// The colour is only stored here; Cairo's source is set from it when a fill or stroke happens.
void GraphicsContext::setFillColor(const Color& color) { fill_ = color; }
void GraphicsContext::setStrokeColor(const Color& color) { stroke_ = color; }
void GraphicsContext::setLineWidth(double width) { cairo_set_line_width(cairo_, width); }
// Applies to fills, strokes, images and text drawn afterwards; it is not part of Cairo's saved
// state, so restoreGState leaves it unchanged.
void GraphicsContext::setAlpha(double alpha) { alpha_ = alpha; }

void GraphicsContext::setLineCap(LineCap cap) {
    switch (cap) {
    case LineCap::Butt: return cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
    case LineCap::Round: return cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
    case LineCap::Square: return cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_SQUARE);
    }
}

void GraphicsContext::setLineJoin(LineJoin join) {
    switch (join) {
    case LineJoin::Miter: return cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_MITER);
    case LineJoin::Round: return cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
    case LineJoin::Bevel: return cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_BEVEL);
    }
}

void GraphicsContext::applyColor(const Color& color) {
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha * alpha_);
}

void GraphicsContext::beginPath() { cairo_new_path(cairo_); }
void GraphicsContext::moveTo(Point p) { cairo_move_to(cairo_, p.x, p.y); }
void GraphicsContext::lineTo(Point p) { cairo_line_to(cairo_, p.x, p.y); }
void GraphicsContext::addRect(const Rect& r) { cairo_rectangle(cairo_, r.minX(), r.minY(), r.width(), r.height()); }

void GraphicsContext::addRoundedRect(const Rect& r, double radius) {
    // The radius is capped at half the shorter side: a 40 × 10 rect with radius 8 uses 5, and a
    // radius of 0 or less falls back to a plain rectangle.
    double rad = std::min(radius, std::min(r.width(), r.height()) / 2);
    if (rad <= 0) return addRect(r);
    // A new sub-path keeps the first arc from being joined by a line to the current point; the
    // four arcs then run clockwise from the top-right corner.
    cairo_new_sub_path(cairo_);
    cairo_arc(cairo_, r.maxX() - rad, r.minY() + rad, rad, -M_PI / 2, 0);
    cairo_arc(cairo_, r.maxX() - rad, r.maxY() - rad, rad, 0, M_PI / 2);
    cairo_arc(cairo_, r.minX() + rad, r.maxY() - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cairo_, r.minX() + rad, r.minY() + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo_);
}

void GraphicsContext::addEllipseInRect(const Rect& r) {
    // Empty rects are skipped because scaling by a zero width or height would make Cairo's matrix
    // non-invertible.
    if (r.isEmpty()) return;
    // Scaling only while the unit circle is added bends the path into the ellipse; restoring
    // afterwards keeps later strokes from being scaled too.
    cairo_save(cairo_);
    cairo_translate(cairo_, r.midX(), r.midY());
    cairo_scale(cairo_, r.width() / 2, r.height() / 2);
    cairo_new_sub_path(cairo_);
    cairo_arc(cairo_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cairo_);
}

void GraphicsContext::addArc(Point c, double radius, double start, double end, bool clockwise) {
    // In Cairo's y-down space, cairo_arc draws with increasing angles, which looks clockwise on
    // screen.
    if (clockwise) {
        cairo_arc(cairo_, c.x, c.y, radius, start, end);
    } else {
        cairo_arc_negative(cairo_, c.x, c.y, radius, start, end);
    }
}

void GraphicsContext::closePath() { cairo_close_path(cairo_); }

void GraphicsContext::fillPath() {
    applyColor(fill_);
    cairo_fill(cairo_);
}

void GraphicsContext::strokePath() {
    applyColor(stroke_);
    cairo_stroke(cairo_);
}

void GraphicsContext::clip() { cairo_clip(cairo_); }

void GraphicsContext::fillRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    fillPath();
}

void GraphicsContext::strokeRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    strokePath();
}

void GraphicsContext::clearRect(const Rect& rect) {
    // The CLEAR operator sits inside save and restore so that later drawing goes back to the
    // normal operator.
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cairo_, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void GraphicsContext::clipToRect(const Rect& rect) {
    beginPath();
    addRect(rect);
    clip();
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    // An empty rect or an image with no pixels draws nothing.
    if (rect.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
    cairo_surface_t* surface = surfaceOf(image);
    cairo_save(cairo_);
    cairo_rectangle(cairo_, rect.minX(), rect.minY(), rect.width(), rect.height());
    // The clip bounds the paint call below, which would otherwise cover the whole clip region.
    cairo_clip(cairo_);
    cairo_translate(cairo_, rect.minX(), rect.minY());
    // Maps image pixels onto the rect: a 200-pixel-wide image in a 100-point-wide rect scales by
    // 0.5.
    cairo_scale(cairo_, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    cairo_set_source_surface(cairo_, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cairo_, alpha_);
    cairo_restore(cairo_);
    // The surface is destroyed only after restore has released the source pattern that referenced
    // it.
    cairo_surface_destroy(surface);
}

void GraphicsContext::drawText(std::string_view text, Point point, const Font& font, const Color& color) {
    TextAttributes attributes;
    attributes.foregroundColor = color;
    TextLayoutOptions options;
    // One line, clipped rather than wrapped, placed at the given point.
    options.numberOfLines = 1;
    options.lineBreakMode = LineBreakMode::Clipping;
    drawText(AttributedString(std::string(text), attributes), {point, {0, 0}}, font, options);
}

void GraphicsContext::drawText(const AttributedString& text, const Rect& rect, const Font& defaultFont,
                               const TextLayoutOptions& options) {
    // Empty text creates no layout.
    if (text.length() == 0) return;
    PangoContext* context = sharedPangoContext();
    PangoLayout* layout = createPangoLayout(context, text, defaultFont, rect.width(), options, rect.height());
    cairo_save(cairo_);
    // Runs without a colour draw in black.
    cairo_set_source_rgba(cairo_, 0, 0, 0, alpha_);
    cairo_move_to(cairo_, rect.minX(), rect.minY());
    // Pango draws the layout with its top-left corner at the point set by cairo_move_to.
    pango_cairo_show_layout(cairo_, layout);
    cairo_restore(cairo_);
    g_object_unref(layout);
}

}  // namespace ui
