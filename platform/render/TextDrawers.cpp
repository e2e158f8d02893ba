// Text: labels (attributed runs, highlight, shrinking to fit), text fields
// (border styles, placeholder, secure dots, caret, clear button) and text
// views (container insets, caret).
#include <algorithm>

#include "platform/render/BuiltInDrawers.h"
#include "platform/render/Painting.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace render {

namespace {

constexpr double kFieldPadding = ui::TextField::kTextPadding;
constexpr double kClearButtonSize = ui::TextField::kClearButtonSize;
const ui::Color kPlaceholderColor = ui::Color::white(0.7);

ui::TextAttributes baseAttributes(const ui::Font& font, const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    return attributes;
}

ui::AttributedString plain(const std::string& text, const ui::Font& font, const ui::Color& color) {
    return ui::AttributedString(text, baseAttributes(font, color));
}

// What the field shows: its (secure) text, else its placeholder in grey.
ui::AttributedString fieldText(const ui::TextField& field) {
    // Text, once present, wins over the placeholder; displayedText is used, which the header
    // describes as the secure text.
    if (!field.text().empty()) return plain(field.displayedText(), field.font(), field.textColor());
    if (const auto& placeholder = field.attributedPlaceholder()) {
        // An attributed placeholder keeps its own attributes; the field's font and the grey fill
        // in only where it sets none.
        return placeholder->withDefaults(baseAttributes(field.font(), kPlaceholderColor));
    }
    return plain(field.placeholder(), field.font(), kPlaceholderColor);
}

// The label's font made smaller so that one line of its text fits its width.
ui::Font fittedFont(const ui::Label& label) {
    ui::Font font = label.font();
    double width = label.bounds().width();
    ui::Size size = ui::TextMeasure::singleLineSize(label.text(), font);
    // A text that already fits, or one that measures zero width, keeps the label's font.
    if (size.width <= width || size.width <= 0) return font;
    // The shrink factor is clamped from below by minimumScaleFactor. For example, width 80, text
    // 100 and minimum 0.5 give 0.8, so a 17-point font becomes 13.6. With a minimum of 0.9 the
    // text would still overflow.
    double scale = std::max(label.minimumScaleFactor(), width / size.width);
    return font.fontWithSize(font.pointSize * scale);
}

// A tab item draws its title itself, smaller and under its image.
bool isTabTitle(const ui::Label& label) {
    // A label counts as a tab title only when its superview is a BarItemView that itself sits in a
    // TabBar.
    auto item = std::dynamic_pointer_cast<ui::BarItemView>(label.superview());
    return item && std::dynamic_pointer_cast<ui::TabBar>(item->superview());
}

void drawLabel(ui::GraphicsContext& context, ui::Label& label) {
    if (label.text().empty() || isTabTitle(label)) return;
    cairo_t* cr = context.cairo();
    // Shrinking applies only to single-line labels without attributed text; other labels draw
    // their attributed text at their own font.
    bool shrink = label.adjustsFontSizeToFitWidth() && label.numberOfLines() == 1 && !label.hasAttributedText();
    ui::Font font = shrink ? fittedFont(label) : label.font();
    ui::AttributedString text = shrink ? plain(label.text(), font, label.textColor()) : label.attributedText();
    if (label.isHighlighted() && label.highlightedTextColor()) {
        ui::TextAttributes highlight;
        highlight.foregroundColor = *label.highlightedTextColor();
        // The highlight colour replaces the foreground of every run across the whole text.
        text.addAttributes(highlight, {0, text.length()});
    }
    ui::Rect rect = label.textRectForBounds(label.bounds());
    // A disabled label is drawn into a group and composited at 0.45 alpha as a whole.
    if (!label.isEnabled()) cairo_push_group(cr);
    paint::drawText(cr, text, rect, font, label.layoutOptions());
    if (!label.isEnabled()) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.45);
    }
}

void drawFieldBorder(cairo_t* cr, const ui::TextField& field) {
    const ui::Rect b = field.bounds();
    switch (field.borderStyle()) {
    case ui::TextBorderStyle::RoundedRect:
        // A rounded field with no background of its own gets a white fill under its light grey
        // outline.
        if (!field.backgroundColor()) paint::fillRect(cr, b, ui::Color::whiteColor(), 5);
        paint::strokeRect(cr, b, ui::Color::white(0.8), 1, 5);
        break;
    case ui::TextBorderStyle::Line: paint::strokeRect(cr, b, ui::Color::blackColor(), 1); break;
    case ui::TextBorderStyle::Bezel: paint::strokeRect(cr, b, ui::Color::white(0.5), 1); break;
    case ui::TextBorderStyle::None: break;
    }
}

ui::Rect fieldTextRect(ui::TextField& field) {
    const ui::Rect b = field.bounds();
    // Only borderless fields drop the side padding.
    double padding = field.borderStyle() == ui::TextBorderStyle::None ? 0 : kFieldPadding;
    double left = b.minX() + padding;
    double right = b.maxX() - padding;
    // Visible left and right views, plus the clear button with a 4-point gap, narrow the text
    // area; the width never goes below zero.
    if (const auto& view = field.leftView(); view && !view->isHidden()) left = std::max(left, view->frame().maxX());
    if (const auto& view = field.rightView(); view && !view->isHidden()) right = std::min(right, view->frame().minX());
    if (field.isClearButtonVisible()) right = std::min(right, field.clearButtonRect().minX() - 4);
    return {left, b.minY(), std::max(0.0, right - left), b.height()};
}

void drawClearButton(cairo_t* cr, ui::TextField& field) {
    const ui::Rect circle = field.clearButtonRect();
    paint::fillEllipse(cr, circle, ui::Color::white(0.7));
    double arm = kClearButtonSize * 0.2;
    ui::Point c = circle.center();
    paint::line(cr, {c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, ui::Color::whiteColor(), 1.5);
    paint::line(cr, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, ui::Color::whiteColor(), 1.5);
}

void drawTextField(ui::GraphicsContext& context, ui::TextField& field) {
    cairo_t* cr = context.cairo();
    drawFieldBorder(cr, field);
    ui::Rect rect = fieldTextRect(field);
    if (field.isClearButtonVisible()) drawClearButton(cr, field);

    bool empty = field.text().empty();
    ui::AttributedString text = fieldText(field);
    ui::TextLayoutOptions options;
    options.numberOfLines = 1;
    options.alignment = field.textAlignment();
    // While editing, text is clipped instead of ending in an ellipsis, so what has been typed
    // stays visible.
    options.lineBreakMode = field.isEditing() ? ui::LineBreakMode::Clipping : ui::LineBreakMode::TruncatingTail;
    ui::Size size = ui::TextMeasure::boundingSize(text, field.font(),
                                                  {ui::TextMeasure::kUnlimited, ui::TextMeasure::kUnlimited}, options);
    // The height is at least one line of the font, so an empty field still gets a full-height
    // caret, centred vertically in the text rect.
    double height = std::max(size.height, field.font().lineHeight());
    double top = rect.midY() - height / 2;

    cairo_save(cr);
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_clip(cr);
    // While typing, a text longer than the field shows its end.
    bool scrolled = field.isEditing() && size.width > rect.width();
    // When scrolled, the text's right edge sits 2 points inside the area, leaving room for the
    // caret. An area from 10 to 110 with text 150 wide starts the text at −42.
    ui::Rect textRect = scrolled ? ui::Rect{rect.maxX() - size.width - 2, top, size.width, height}
                                 : ui::Rect{rect.minX(), top, rect.width(), height};
    if (text.length() > 0) paint::drawText(cr, text, textRect, field.font(), options, false);
    if (field.isEditing()) {
        // The caret's x is relative to the text, so it is shifted by textRect's left and clamped
        // to stay within the clip.
        double caret = paint::caretAt(text, field.cursorPosition(), textRect.width(), field.font(), options).minX();
        // An empty field puts the caret at the left edge, even when the placeholder is aligned
        // elsewhere.
        double x = empty ? rect.minX() : std::clamp(textRect.minX() + caret, rect.minX(), rect.maxX() - 2);
        paint::fillRect(cr, {x, top, 2, height}, field.tintColor());
    }
    cairo_restore(cr);
}

void drawTextView(ui::GraphicsContext& context, ui::TextView& view) {
    cairo_t* cr = context.cairo();
    // The text area is the bounds minus the container inset, then minus the line fragment padding
    // on both sides.
    ui::Rect rect = view.textContainerInset().inset(view.bounds()).insetBy(ui::TextView::kLineFragmentPadding, 0);
    ui::AttributedString text = view.attributedText();
    ui::TextLayoutOptions options;
    options.numberOfLines = 0;
    options.alignment = view.textAlignment();
    cairo_save(cr);
    cairo_rectangle(cr, view.bounds().minX(), view.bounds().minY(), view.bounds().width(), view.bounds().height());
    cairo_clip(cr);
    // An empty text view draws its placeholder; the drawText call below then returns at once for
    // the empty text.
    if (view.text().empty() && !view.placeholder().empty()) {
        paint::drawText(cr, plain(view.placeholder(), view.font(), view.placeholderColor()), rect, view.font(), options,
                        false);
    }
    paint::drawText(cr, text, rect, view.font(), options, false);
    if (view.isEditing()) {
        ui::Rect caret = paint::caretAt(text, view.cursorPosition(), rect.width(), view.font(), options);
        // caretAt measures from the text's top-left, so the caret is moved by the text area's
        // origin.
        paint::fillRect(cr, caret.offsetBy(rect.minX(), rect.minY()), view.tintColor());
    }
    cairo_restore(cr);
}

}  // namespace

// Each class is added after any class it may derive from, since later entries win for a view that
// matches several.
void addTextDrawers(DrawerTable& table) {
    table.add<ui::Label>(drawLabel);
    table.add<ui::TextField>(drawTextField);
    table.add<ui::TextView>(drawTextView);
}

}  // namespace render
