/*
 * Measures text by building a Pango layout over the shared context, reading the layout's logical
 * extents and converting them from Pango units to points. Plain text is wrapped as an attributed
 * string with no runs. singleLineSize passes no size limit and a one-line clipping layout.
 */
#include "platform/ui/TextMeasure.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/ui/PangoText.h"

namespace ui {

Size TextMeasure::boundingSize(std::string_view text, const Font& font, Size maxSize,
                               const TextLayoutOptions& options) {
    return boundingSize(AttributedString(std::string(text)), font, maxSize, options);
}

Size TextMeasure::boundingSize(const AttributedString& text, const Font& defaultFont, Size maxSize,
                               const TextLayoutOptions& options) {
    // Empty text returns before any layout is made.
    if (text.length() == 0) return {0, 0};
    PangoLayout* layout =
        createPangoLayout(sharedPangoContext(), text, defaultFont, maxSize.width, options, maxSize.height);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // Extents are in Pango units; dividing by PANGO_SCALE gives fractional points.
    Size size{logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
    // A width of 0 means no limit, so no clamp is applied.
    if (maxSize.width > 0) size.width = std::min(size.width, maxSize.width);
    return size;
}

Size TextMeasure::singleLineSize(std::string_view text, const Font& font) {
    TextLayoutOptions options;
    options.numberOfLines = 1;
    options.lineBreakMode = LineBreakMode::Clipping;
    return boundingSize(text, font, {0, 0}, options);
}

}  // namespace ui
