// A label: read-only text, plain or attributed, in one font and colour by
// default, drawn within its bounds over up to numberOfLines lines (0 = as
// many as needed), truncated at the tail unless told otherwise. Setting the
// text replaces the attributed text with plain text in the label's font and
// colour; setting attributed text sets the plain text to its characters.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextContent.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"

namespace ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return content_.text(); }
    void setText(std::string text);
    // The text with the label's font and colour filled in where runs set none.
    AttributedString attributedText() const;
    void setAttributedText(AttributedString text);
    bool hasAttributedText() const { return content_.isAttributed(); }

    const Font& font() const { return font_; }
    void setFont(Font font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> value) { setDrawn(highlightedTextColor_, std::move(value)); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool value) { setDrawn(highlighted_, value); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool value) { setDrawn(enabled_, value); }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool value) { setDrawn(adjustsFontSizeToFitWidth_, value); }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double value) { setDrawn(minimumScaleFactor_, value); }
    // The width multi-line labels wrap at when asked for their fitting size (0 = none).
    double preferredMaxLayoutWidth = 0;

    // The text's size within the width of `size` (whole points, rounded up).
    Size sizeThatFits(Size size) const override;
    // Where the text is drawn in the bounds: vertically centred, as tall as
    // its lines (limited to the bounds).
    Rect textRectForBounds(const Rect& bounds) const;
    TextLayoutOptions layoutOptions() const;
    std::string visibleText() const override { return content_.text(); }

private:
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
    TextContent content_;
    Font font_ = Font::defaultFont();
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
};

}  // namespace ui
