// HTML made into attributed text for labels (answers, message bodies): the
// text is parsed by a real HTML parser, and what a label can show is kept.
//
//   paragraphs and blocks   separated by one line break (no blank lines
//                           piled up, none at the start or the end)
//   <br>                    a line break
//   <b> <strong> <h1>-<h6>  bold (headings also larger)
//   <i> <em>                italic
//   <u> <s> <del>           underline, strike-through
//   <font color size>, style="color; font-size; font-weight; font-style"
//                           colour and size
//   <a href>                a link (the address in the `link` attribute),
//                           underlined in the link colour
//   <li>                    a line starting with a bullet
//   table rows and cells    a line per row, cells separated by a tab
// Runs of white space fold into one space as a browser folds them; the text
// of scripts, styles and the head is dropped, and so are pictures.
#pragma once

#include <string_view>

#include "platform/ui/AttributedString.h"

namespace web {

class HTMLText {
public:
    // The colour links take.
    static ui::Color linkColor();

    // `base` is what the text starts with (a label's font and colour);
    // without a font the default font.
    static ui::AttributedString attributedString(std::string_view html, const ui::TextAttributes& base = {});
};

}  // namespace web
