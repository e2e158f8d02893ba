// The texts of a question page: the header (the number, the count, the
// question type and the stem or material, read from HTML), a further stem
// part on its own, the plain analysis texts, and the read-only text views
// that show them at their fitting height.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextView.h"

class YVQuestionText {
public:
    // The header text read as HTML in the 25-point paragraph, black at 17
    // points, its first characters (as many as `numberText` has) in the
    // number colour at 20 points.
    static ui::AttributedString header(std::string_view numberText, std::string_view html);
    // A stem or material part on its own, read as HTML: black at 17 points.
    static ui::AttributedString block(std::string_view html);
    // Plain text (analysis segments) in the paragraph at the size and colour.
    static ui::AttributedString plain(std::string_view text, double size, const ui::Color& color);

    // A text view that takes no touches at (x, y, width, h), h being the
    // height it needs for the text at that width.
    static std::shared_ptr<ui::TextView> textView(ui::AttributedString text, double x, double y, double width);
    // The height a text view needs at the width, its height unlimited.
    static double heightForString(const ui::TextView& textView, double width);
};
