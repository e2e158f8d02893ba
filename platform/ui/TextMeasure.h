// Measuring text with Pango: the bounding size of plain or attributed text
// laid out within a width (lines wrap at words, and inside a word too long
// for a line), optionally limited to a number of lines. Sizes are in points
// and fractional, as the platform's bounding rectangles are; callers round up
// where they need whole points. The same text, font and width always give
// the same size for one font install.
#pragma once

#include <limits>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextStyle.h"

namespace ui {

struct TextLayoutOptions {
    // 0 = as many lines as the text needs.
    int numberOfLines = 0;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    TextAlignment alignment = TextAlignment::Left;
};

class TextMeasure {
public:
    static constexpr double kUnlimited = std::numeric_limits<double>::max();

    // Empty text measures {0, 0}. The width of the result never exceeds
    // maxSize.width (when finite). A text far longer than maxSize can show
    // is laid out only as far as it can be seen (PangoText.h) and measures
    // the lines that fit in maxSize.height; other texts are measured whole.
    static Size boundingSize(std::string_view text, const Font& font, Size maxSize,
                             const TextLayoutOptions& options = {});
    // Runs without a font use `defaultFont`.
    static Size boundingSize(const AttributedString& text, const Font& defaultFont, Size maxSize,
                             const TextLayoutOptions& options = {});
    // One line, no width limit (`sizeWithFont:` / `sizeWithAttributes:`).
    static Size singleLineSize(std::string_view text, const Font& font);
};

}  // namespace ui
