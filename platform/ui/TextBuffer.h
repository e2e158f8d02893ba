// The editing steps text inputs share: the range a keystroke replaces and
// the text after the replacement, in UTF-16 ranges as delegates see them.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"

namespace ui {

class TextBuffer {
public:
    // The text with the range (cut to the text) replaced.
    static std::string replacing(std::string_view text, Range range, std::string_view replacement);
    // The range deleteBackward removes: the last character (a surrogate pair
    // counts as one), or an empty range at 0 for empty text.
    static Range lastCharacterRange(std::string_view text);
    // The range typed text replaces: the end of the text.
    static Range endRange(std::string_view text);
};

}  // namespace ui
