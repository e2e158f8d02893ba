/*
 * A view that keeps its text in a TextContent and lays it out through TextMeasure with the label's
 * font, colour and line options. Each setter stores its value and marks the label for redrawing.
 * Both measuring methods build the same attributed text and options, so the fitting size and the
 * drawn rectangle agree.
 */
#include "platform/ui/Label.h"

#include <cmath>

QD_REGISTER_CLASS_AS(ui::Label, "Label");

namespace ui {

// Labels take no touches unless this is turned on again.
Label::Label() { userInteractionEnabled = false; }

Label::Label(const Rect& frame) : View(frame) { userInteractionEnabled = false; }

void Label::setText(std::string text) {
    content_.setText(std::move(text));
    setNeedsDisplay();
}

AttributedString Label::attributedText() const { return content_.attributed(font_, textColor_); }

void Label::setAttributedText(AttributedString text) {
    content_.setAttributed(std::move(text));
    setNeedsDisplay();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    textColor_ = std::move(color);
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, the unlimited case.
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

TextLayoutOptions Label::layoutOptions() const { return {numberOfLines_, lineBreakMode_, alignment_}; }

Size Label::sizeThatFits(Size size) const {
    // A zero or negative width in `size` falls back to preferredMaxLayoutWidth.
    double width = size.width > 0 ? size.width : preferredMaxLayoutWidth;
    // One line never wraps: it is as wide as its text.
    if (numberOfLines_ == 1) width = 0;
    // A height bounds what is laid out: a huge text costs no more than a screenful.
    double height = size.height > 0 ? size.height : TextMeasure::kUnlimited;
    Size fit = TextMeasure::boundingSize(attributedText(), font_, {width, height}, layoutOptions());
    // Rounded up so a fraction never clips the text: 40.2 × 20.5 becomes 41 × 21.
    return {std::ceil(fit.width), std::ceil(fit.height)};
}

Rect Label::textRectForBounds(const Rect& bounds) const {
    Size fit = TextMeasure::boundingSize(attributedText(), font_, bounds.size, layoutOptions());
    double height = std::min(fit.height, bounds.height());
    // Example: bounds 100 tall at y 0 with text 40 tall gives y 30, height 40; text taller than
    // the bounds is cut to their height and starts at the top.
    return {bounds.minX(), bounds.minY() + (bounds.height() - height) / 2, bounds.width(), height};
}

}  // namespace ui
