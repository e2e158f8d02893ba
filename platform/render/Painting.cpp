/*
 * Cairo and Pango drawing helpers that every drawer shares. Images are wrapped as Cairo surfaces
 * over their own pixels, created and destroyed within each call. Images can be drawn whole, as
 * nine slices when they have cap insets, or as a tinted mask. Text goes through the shared Pango
 * context and createPangoLayout, as measurement does, before foreground alpha and a line limit are
 * added. Each helper sets its own path and source, so callers only need a context with the wanted
 * transform and clip.
 */
#include "platform/render/Painting.h"

#include "platform/foundation/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/PangoText.h"

namespace render::paint {

namespace {

// A Cairo surface over the image's pixels (read only; the image outlives the
// drawing call; caller destroys).
cairo_surface_t* surfaceOf(const ui::Image& image) {
    // The surface borrows the image's pixel buffer with a stride of four bytes per pixel, so it
    // must be destroyed before the image goes away.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight(),
                                               image.pixelWidth() * 4);
}

// Paints the part `from` of the image (in points) into `to`.
void drawPart(cairo_t* cr, cairo_surface_t* surface, double scale, const ui::Rect& from, const ui::Rect& to,
              double alpha) {
    // An empty slice appears when caps take a whole axis, e.g. a zero-length middle span, and is
    // skipped rather than scaled by a zero width.
    if (from.isEmpty() || to.isEmpty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, to.minX(), to.minY(), to.width(), to.height());
    cairo_clip(cr);
    cairo_translate(cr, to.minX(), to.minY());
    // Maps the source slice, in pixels (points × image scale), onto the target rect. For example,
    // a 10×10 point slice at scale 2 is 20×20 pixels, drawn into 40×40 points with factor 2.
    cairo_scale(cr, to.width() / (from.width() * scale), to.height() / (from.height() * scale));
    cairo_set_source_surface(cr, surface, -from.minX() * scale, -from.minY() * scale);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // PAD repeats the edge pixels beyond the surface, so filtering at a slice's border does not
    // fade into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The three spans (cap, middle, cap) of one axis, clamped so that caps never overlap.
struct Spans {
    double start[3];
    double length[3];
};

Spans spans(double origin, double total, double capA, double capB) {
    // When the two caps are longer than the axis, both shrink in proportion. For example, total 10
    // with caps 8 and 4 gives scale 10/12, so the caps are 6.67 and 3.33 and the middle is 0. The
    // second test avoids dividing by zero.
    double scale = capA + capB > total && capA + capB > 0 ? total / (capA + capB) : 1;
    double a = capA * scale;
    double b = capB * scale;
    // Starts are the origin, just after the first cap, and the last b units of the axis; the
    // middle length is clamped at zero.
    return {{origin, origin + a, origin + total - b}, {a, std::max(0.0, total - a - b), b}};
}

void drawNineSlice(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, double alpha) {
    const ui::EdgeInsets& caps = image.capInsets();
    ui::Size size = image.size();
    cairo_surface_t* surface = surfaceOf(image);
    // Source spans are measured in the image's point size and destination spans in the rect, with
    // the same cap insets, so the caps keep their size and only the middle row and column stretch.
    Spans srcX = spans(0, size.width, caps.left, caps.right);
    Spans srcY = spans(0, size.height, caps.top, caps.bottom);
    Spans dstX = spans(rect.minX(), rect.width(), caps.left, caps.right);
    Spans dstY = spans(rect.minY(), rect.height(), caps.top, caps.bottom);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawPart(cr, surface, image.scale(),
                     {srcX.start[column], srcY.start[row], srcX.length[column], srcY.length[row]},
                     {dstX.start[column], dstY.start[row], dstX.length[column], dstY.length[row]}, alpha);
        }
    }
    cairo_surface_destroy(surface);
}

// Maps 0…1 onto Pango's 16-bit alpha after clamping; 0.5 gives lround(32767.5) = 32768.
guint16 alpha16(double alpha) { return static_cast<guint16>(std::lround(std::clamp(alpha, 0.0, 1.0) * 65535)); }

// Pango colours carry no alpha: add it for the runs whose colour is translucent.
void addForegroundAlpha(PangoLayout* layout, const ui::AttributedString& text) {
    PangoAttrList* current = pango_layout_get_attributes(layout);
    // Works on a copy of the layout's attribute list so the existing runs are kept; setting the
    // copy on the layout then lets this function drop its own reference.
    PangoAttrList* list = current ? pango_attr_list_copy(current) : pango_attr_list_new();
    for (const auto& run : text.runs()) {
        const auto& color = run.attributes.foregroundColor;
        // Runs without a colour or with an opaque one are left alone, since Pango draws them at
        // full alpha anyway.
        if (!color || color->alpha >= 1) continue;
        // A fully transparent run gets the smallest non-zero value, 1 out of 65535, instead of 0.
        PangoAttribute* attribute = pango_attr_foreground_alpha_new(std::max<guint16>(1, alpha16(color->alpha)));
        // Run ranges are in UTF-16 units, but Pango attribute indices are UTF-8 byte offsets, so
        // both ends are converted.
        attribute->start_index = static_cast<guint>(ui::utf8OffsetOfUtf16(text.string(), run.range.location));
        attribute->end_index = static_cast<guint>(ui::utf8OffsetOfUtf16(text.string(), run.range.end()));
        pango_attr_list_insert(list, attribute);
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
}

// Keeps only the lines that fit in the height, ellipsizing the last one.
void limitLines(PangoLayout* layout, double height) {
    int lines = pango_layout_get_line_count(layout);
    if (lines <= 1) return;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Half a point of slack keeps a layout that overshoots the height only by rounding from losing
    // its last line.
    if (logical.height / double(PANGO_SCALE) <= height + 0.5) return;
    int fit = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        int top = 0;
        int bottom = 0;
        pango_layout_iter_get_line_yrange(iter, &top, &bottom);
        // Counts lines from the top until one ends below the height plus the same half point.
        if (bottom / double(PANGO_SCALE) > height + 0.5) break;
        ++fit;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // When not even the first line fits, the layout is left unlimited, so at least one line still
    // shows.
    if (fit == 0 || fit >= lines) return;
    // An ellipsize mode that is already set is kept; only a layout with none gets an ellipsis at
    // the end.
    if (pango_layout_get_ellipsize(layout) == PANGO_ELLIPSIZE_NONE)
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // A negative Pango height is a line count, so the layout ends after fit lines and the last one
    // is ellipsized.
    pango_layout_set_height(layout, -fit);
}

}  // namespace

void setColor(cairo_t* cr, const ui::Color& color) {
    // A pattern image without pixels falls through to the plain RGBA colour below.
    if (color.patternImage && color.patternImage->pixelWidth() > 0) {
        const ui::Image& image = *color.patternImage;
        cairo_surface_t* surface = surfaceOf(image);
        // The pattern copies nothing: keep the pixels alive with the pattern.
        cairo_surface_t* copy =
            cairo_surface_create_similar_image(surface, CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight());
        cairo_t* copier = cairo_create(copy);
        cairo_set_source_surface(copier, surface, 0, 0);
        cairo_paint(copier);
        cairo_destroy(copier);
        cairo_surface_destroy(surface);
        // The pattern holds its own reference to the copied surface, so dropping this reference
        // here does not free the pixels.
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(copy);
        cairo_surface_destroy(copy);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t matrix;
        // The pattern matrix maps user space to pattern space, so scale 2 reads two pixels per
        // point and tiles the image at its point size.
        cairo_matrix_init_scale(&matrix, image.scale(), image.scale());
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void roundedRect(cairo_t* cr, const ui::Rect& r, double radius) {
    // For example, a 30×10 rect asked for radius 8 gets 5, half the shorter side, so opposite arcs
    // meet instead of crossing.
    double rad = std::min(radius, std::min(r.width(), r.height()) / 2);
    // A new sub-path keeps the shape from being joined by a line to any current point left on the
    // path.
    cairo_new_sub_path(cr);
    if (rad <= 0) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        return;
    }
    // The corner arcs run clockwise from the top right, and each arc's start is joined by a line
    // to the end of the previous one.
    cairo_arc(cr, r.maxX() - rad, r.minY() + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - rad, r.maxY() - rad, rad, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + rad, r.maxY() - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + rad, r.minY() + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color, double radius) {
    if (rect.isEmpty() || color.isClear()) return;
    cairo_new_path(cr);
    roundedRect(cr, rect, radius);
    setColor(cr, color);
    cairo_fill(cr);
}

void strokeRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color, double width, double radius) {
    if (width <= 0 || rect.isEmpty() || color.isClear()) return;
    cairo_new_path(cr);
    // The path is inset by half the line width so the stroke lies inside the rect. The radius
    // shrinks to match: width 1 and radius 5 give a path radius of 4.5, whose outer edge meets a
    // fill of radius 5.
    roundedRect(cr, rect.insetBy(width / 2, width / 2), std::max(0.0, radius - width / 2));
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillEllipse(cairo_t* cr, const ui::Rect& r, const ui::Color& color) {
    if (r.isEmpty() || color.isClear()) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, r.midX(), r.midY());
    // A unit circle is scaled to the rect's half sizes to make the ellipse. The path stays in
    // device space after the restore, so the fill below is not scaled.
    cairo_scale(cr, r.width() / 2, r.height() / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

void line(cairo_t* cr, ui::Point from, ui::Point to, const ui::Color& color, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void drawImage(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, double alpha) {
    if (rect.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
    // Any non-zero cap insets switch the image to nine-slice drawing.
    if (image.capInsets() != ui::EdgeInsets{}) return drawNineSlice(cr, image, rect, alpha);
    cairo_surface_t* surface = surfaceOf(image);
    ui::Size size = image.size();
    drawPart(cr, surface, image.scale(), {0, 0, size.width, size.height}, rect, alpha);
    cairo_surface_destroy(surface);
}

ui::Rect contentRect(ui::ContentMode mode, ui::Size image, const ui::Rect& b) {
    using ui::ContentMode;
    // An image without a size falls back to the whole bounds.
    if (image.width <= 0 || image.height <= 0) return b;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        double sx = b.width() / image.width;
        double sy = b.height() / image.height;
        // Fit takes the smaller axis ratio and fill the larger, and the result is centred. For
        // example, bounds 100×50 with a 20×20 image gives ratios 5 and 2.5: fit is 50×50 at x 25,
        // and fill is 100×100 at y −25.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double w = image.width * s;
        double h = image.height * s;
        return {b.midX() - w / 2, b.midY() - h / 2, w, h};
    }
    default: break;
    }
    // The unscaled modes pin the image to an edge, a corner or the middle.
    double left = b.minX();
    double centreX = b.midX() - image.width / 2;
    double right = b.maxX() - image.width;
    double top = b.minY();
    double centreY = b.midY() - image.height / 2;
    double bottom = b.maxY() - image.height;
    auto at = [&](double x, double y) { return ui::Rect{x, y, image.width, image.height}; };
    switch (mode) {
    case ContentMode::Top: return at(centreX, top);
    case ContentMode::Bottom: return at(centreX, bottom);
    case ContentMode::Left: return at(left, centreY);
    case ContentMode::Right: return at(right, centreY);
    case ContentMode::TopLeft: return at(left, top);
    case ContentMode::TopRight: return at(right, top);
    case ContentMode::BottomLeft: return at(left, bottom);
    case ContentMode::BottomRight: return at(right, bottom);
    // Center and any other mode not listed keep the image's size and centre it on both axes.
    default: return at(centreX, centreY);
    }
}

void tintImage(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, const ui::Color& color) {
    if (rect.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0) return;
    cairo_surface_t* surface = surfaceOf(image);
    cairo_save(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    // Scaling by pixel size rather than point size maps the whole pixel surface onto the rect.
    cairo_scale(cr, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    setColor(cr, color);
    // The image's alpha channel masks the colour source, so only its shape is kept and its own
    // colours are dropped.
    cairo_mask_surface(cr, surface, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void drawText(cairo_t* cr, const ui::AttributedString& text, const ui::Rect& rect, const ui::Font& defaultFont,
              const ui::TextLayoutOptions& options, bool limitToHeight) {
    if (text.length() == 0) return;
    PangoLayout* layout = ui::createPangoLayout(ui::sharedPangoContext(), text, defaultFont, rect.width(), options,
                                                limitToHeight ? rect.height() : 0);
    addForegroundAlpha(layout, text);
    if (limitToHeight && rect.height() > 0) limitLines(layout, rect.height());
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);  // runs without a colour draw in black
    cairo_move_to(cr, rect.minX(), rect.minY());
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

ui::Rect caretAt(const ui::AttributedString& text, std::size_t offset, double width, const ui::Font& defaultFont,
                 const ui::TextLayoutOptions& options) {
    if (text.length() == 0) return {0, 0, 2, defaultFont.lineHeight()};
    PangoLayout* layout = ui::createPangoLayout(ui::sharedPangoContext(), text, defaultFont, width, options);
    PangoRectangle strong;
    std::size_t byteOffset = fnd::text::utf16Substring(text.string(), 0, offset).size();
    pango_layout_get_cursor_pos(layout, static_cast<int>(byteOffset), &strong, nullptr);
    // Cairo and Pango work in a 1/1024 unit (PANGO_SCALE); the cursor position is converted to
    // points and given a caret width of 2.
    g_object_unref(layout);
    return {strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 2, strong.height / double(PANGO_SCALE)};
}

}  // namespace render::paint
