/*
 * Turns an attributed string and layout options into a configured Pango layout. A long text is
 * first cut by visiblePart to a prefix ending in "…". The prefix is sized from a cautious count of
 * lines and of characters per line. Each run becomes Pango attributes over UTF-8 byte ranges
 * converted from its UTF-16 range. Width, wrapping, alignment, line limit and ellipsizing are set
 * after that.
 */
#include "platform/ui/PangoText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/Text.h"
#include "platform/ui/FontStart.h"

namespace ui {

namespace {

PangoFontDescription* describe(const Font& font) {
    return pango_font_description_from_string(font.pangoDescription().c_str());
}

// Maps a 0–1 colour component to Pango's 16-bit range: 1.0 gives 65535 and 0.5 gives 32768.
guint16 channel(double v) { return static_cast<guint16>(std::lround(v * 65535)); }

void addRunAttributes(PangoAttrList* list, const AttributedString& text, const AttributedString::Run& run) {
    const TextAttributes& a = run.attributes;
    // Run ranges are counted in UTF-16 units, but Pango indexes bytes of the UTF-8 string, so both
    // ends are converted.
    auto start = static_cast<guint>(utf8OffsetOfUtf16(text.string(), run.range.location));
    auto end = static_cast<guint>(utf8OffsetOfUtf16(text.string(), run.range.end()));
    auto add = [&](PangoAttribute* attribute) {
        attribute->start_index = start;
        attribute->end_index = end;
        pango_attr_list_insert(list, attribute);
    };
    if (a.font) {
        PangoFontDescription* description = describe(*a.font);
        add(pango_attr_font_desc_new(description));
        pango_font_description_free(description);
    }
    if (a.foregroundColor) {
        const Color& c = *a.foregroundColor;
        add(pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue)));
    }
    if (a.backgroundColor) {
        const Color& c = *a.backgroundColor;
        add(pango_attr_background_new(channel(c.red), channel(c.green), channel(c.blue)));
    }
    // Pango takes integer units of PANGO_SCALE per point, so a kern of 1.5 becomes 1536.
    if (a.kern) add(pango_attr_letter_spacing_new(static_cast<int>(std::lround(*a.kern * PANGO_SCALE))));
    if (a.lineHeight)
        add(pango_attr_line_height_new_absolute(static_cast<int>(std::lround(*a.lineHeight * PANGO_SCALE))));
    if (a.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (a.strikethrough) add(pango_attr_strikethrough_new(TRUE));
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center: return PANGO_ALIGN_CENTER;
    case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
    }
}

PangoEllipsizeMode ellipsize(LineBreakMode mode) {
    switch (mode) {
    case LineBreakMode::TruncatingHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncatingMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncatingTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

// Zero, negative and huge lengths (1e7 points or more) all count as no bound.
bool isBounded(double length) { return length > 0 && length < 1e7; }

// The smallest glyphs any of the text's fonts can draw: budgets below assume
// no line is lower than 0.9 em and no character narrower than 0.2 em.
double smallestPointSize(const AttributedString& text, const Font& defaultFont) {
    double smallest = defaultFont.pointSize;
    for (const auto& run : text.runs())
        if (run.attributes.font) smallest = std::min(smallest, run.attributes.font->pointSize);
    // The floor of 1 keeps a zero or tiny point size from making the budgets divide by zero or
    // explode.
    return std::max(smallest, 1.0);
}

// The UTF-16 units that can be seen at most, or npos when nothing bounds them.
std::size_t visibleUnitBudget(const AttributedString& text, const Font& defaultFont, double width,
                              const TextLayoutOptions& options, double height) {
    constexpr double kLowestLine = 0.9;
    constexpr double kNarrowestGlyph = 0.2;
    // A single line without a width is as wide as its text; this much is wider than any screen.
    constexpr double kUnboundedLineUnits = 2048;
    double size = smallestPointSize(text, defaultFont);
    double lines = 0;
    // Example: a height of 100 with a smallest font of 10 points gives ceil(100/9) + 1 = 13 lines.
    if (isBounded(height)) lines = std::ceil(height / (kLowestLine * size)) + 1;
    // A line limit replaces the height's count only when it is smaller, or when the height gave no
    // count.
    if (options.numberOfLines > 0 && (lines == 0 || options.numberOfLines < lines)) lines = options.numberOfLines;
    if (lines == 0) return std::string::npos;
    // Example: 320 points wide at 10 points gives ceil(320/2) + 1 = 161 units per line, so 13
    // lines allow 2093 units.
    double perLine = isBounded(width) ? std::ceil(width / (kNarrowestGlyph * size)) + 1 : kUnboundedLineUnits;
    double units = lines * perLine;
    return units >= 1e9 ? std::string::npos : static_cast<std::size_t>(units);
}

// The first `units` units of the text with its runs, then "…" in the last unit's attributes.
AttributedString prefixWithEllipsis(const AttributedString& text, std::size_t units) {
    std::string kept = fnd::text::truncatedToUtf16(text.string(), units);
    AttributedString cut(kept);
    std::size_t length = cut.length();
    for (const auto& run : text.runs()) {
        // The first run that starts at or past the cut ends the loop; a run that straddles the cut
        // is trimmed to it.
        if (run.range.location >= length) break;
        cut.setAttributes(run.attributes, {run.range.location, std::min(run.range.end(), length) - run.range.location});
    }
    // An empty prefix has no last unit, so the ellipsis gets default attributes.
    cut.append("…", length > 0 ? cut.attributesAtIndex(length - 1) : TextAttributes{});
    return cut;
}

}  // namespace

std::optional<AttributedString> visiblePart(const AttributedString& text, const Font& defaultFont, double width,
                                            const TextLayoutOptions& options, double height) {
    std::size_t budget = visibleUnitBudget(text, defaultFont, width, options, height);
    if (budget == std::string::npos) budget = kMaxUnboundedUnits;
    // Nothing is returned for text within the budget, which tells the caller to lay out the
    // original.
    if (text.length() <= budget) return std::nullopt;
    return prefixWithEllipsis(text, budget);
}

std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t utf16Offset) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size() && units < utf16Offset) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and only four-byte sequences count as two
        // UTF-16 units. Example: for "a€" with offset 2, the loop stops at byte 4.
        std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return std::min(i, text.size());
}

void configureMeasuringContext(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // At 72 dpi one point is one device unit, so sizes given in points measure directly.
    pango_cairo_context_set_resolution(context, 72);
    pango_context_set_round_glyph_positions(context, FALSE);
}

PangoContext* sharedPangoContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(FontStart::fontMap());
        configureMeasuringContext(c);
        return c;
    }();
    return context;
}

PangoLayout* createPangoLayout(PangoContext* context, const AttributedString& whole, const Font& defaultFont,
                               double width, const TextLayoutOptions& options, double height) {
    // Most texts are short: the check is a length comparison, and nothing is copied.
    std::optional<AttributedString> cut;
    // Only texts over kMaxUnboundedUnits / 8 = 1024 units are checked, and even then the whole
    // text may fit the budget.
    if (whole.length() > kMaxUnboundedUnits / 8) cut = visiblePart(whole, defaultFont, width, options, height);
    const AttributedString& text = cut ? *cut : whole;
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text.string().c_str(), static_cast<int>(text.string().size()));
    PangoFontDescription* description = describe(defaultFont);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);

    PangoAttrList* list = pango_attr_list_new();
    double lineSpacing = 0;
    for (const auto& run : text.runs()) {
        addRunAttributes(list, text, run);
        // Pango has one spacing per layout, so the largest lineSpacing of any run applies to every
        // line.
        if (run.attributes.lineSpacing) lineSpacing = std::max(lineSpacing, *run.attributes.lineSpacing);
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    pango_layout_set_spacing(layout, static_cast<int>(std::lround(lineSpacing * PANGO_SCALE)));

    // This applies only when the height, not a line limit, decided the cut.
    if (cut && isBounded(height) && options.numberOfLines == 0) {
        // What was cut off lies below the bounds: the lines stop there, the last one ellipsized.
        pango_layout_set_height(layout, static_cast<int>(std::lround(height * PANGO_SCALE)));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    bool limited = width > 0 && width < 1e7;
    if (limited) {
        // Rounded down so the layout never goes past the given width by a fraction of a unit.
        pango_layout_set_width(layout, static_cast<int>(std::floor(width * PANGO_SCALE)));
        pango_layout_set_wrap(
            layout, options.lineBreakMode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, pangoAlignment(options.alignment));
    pango_layout_set_justify(layout, options.alignment == TextAlignment::Justified);
    if (options.numberOfLines > 0) {
        PangoEllipsizeMode mode = ellipsize(options.lineBreakMode);
        // A line limit needs ellipsizing on in Pango; clipping modes cut at the end.
        pango_layout_set_ellipsize(layout, mode == PANGO_ELLIPSIZE_NONE ? PANGO_ELLIPSIZE_END : mode);
        // A negative height gives Pango a most number of lines instead of a height.
        pango_layout_set_height(layout, -options.numberOfLines);
    } else if (options.numberOfLines == 0 && !limited) {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    }
    return layout;
}

}  // namespace ui
