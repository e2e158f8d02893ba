/*
 * Builds attributed texts on YVQuestionLook's paragraph style and the read-only text views that
 * show them; header and block parse HTML, plain takes its text as it is, and textView sizes itself
 * from the text it was given.
 */
#include "questions/pages/YVQuestionText.h"

#include "platform/foundation/Text.h"
#include "platform/web/HTMLText.h"
#include "questions/pages/YVQuestionLook.h"

ui::AttributedString YVQuestionText::header(std::string_view numberText, std::string_view html) {
    ui::AttributedString text = block(html);
    ui::TextAttributes number;
    number.font = YVQuestionLook::font(YVQuestionLook::kNumberSize);
    number.foregroundColor = YVQuestionLook::chosenColor();
    // The range counts UTF-16 units, the attributed string's unit, so "12" styles the first two;
    // it lands on the number only when the HTML's text begins with it.
    text.addAttributes(number, {0, fnd::text::utf16Length(numberText)});
    return text;
}

ui::AttributedString YVQuestionText::block(std::string_view html) {
    ui::TextAttributes base = YVQuestionLook::paragraph(YVQuestionLook::kTextSize, ui::Color::blackColor());
    ui::AttributedString text = web::HTMLText::attributedString(html, base);
    // Runs the HTML gave a size or colour of their own keep the paragraph's lines.
    ui::TextAttributes lines;
    lines.lineHeight = YVQuestionLook::kLineHeight;
    // The line height covers the whole text, over whatever the HTML set; an empty text gets the
    // range {0, 0}.
    text.addAttributes(lines, {0, text.length()});
    return text;
}

ui::AttributedString YVQuestionText::plain(std::string_view text, double size, const ui::Color& color) {
    return ui::AttributedString(std::string(text), YVQuestionLook::paragraph(size, color));
}

std::shared_ptr<ui::TextView> YVQuestionText::textView(ui::AttributedString text, double x, double y, double width) {
    auto view = std::make_shared<ui::TextView>(ui::Rect{x, y, width, 0});
    view->editable = false;
    view->selectable = false;
    view->scrollEnabled = false;
    view->userInteractionEnabled = false;
    view->setFont(YVQuestionLook::font(YVQuestionLook::kTextSize));
    view->setTextAlignment(ui::TextAlignment::Left);
    view->setBackgroundColor(ui::Color::clearColor());
    view->setAttributedText(std::move(text));
    // Measured only after the text is set, because the height comes from sizeThatFits on this same
    // view at the given width.
    view->setFrame({x, y, width, heightForString(*view, width)});
    return view;
}

double YVQuestionText::heightForString(const ui::TextView& textView, double width) {
    return textView.sizeThatFits({width, 0}).height;
}
