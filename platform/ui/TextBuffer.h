// The editing steps text inputs share: the range a keystroke replaces, the
// text after the replacement, and where the insertion point goes, in UTF-16
// offsets as delegates see them. Deleting and moving step over whole
// characters as a reader sees them (extended grapheme clusters, ICU): a
// family emoji, a flag, or "e" with a combining accent go or are passed at
// once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"

namespace ui {

class TextBuffer {
public:
    // The text with the range (cut to the text) replaced.
    static std::string replacing(std::string_view text, Range range, std::string_view replacement);
    // The range a backspace at `cursor` removes: the character before it, or
    // an empty range at the cursor when there is none. A cursor past the end
    // counts as at the end.
    static Range characterRangeBefore(std::string_view text, std::size_t cursor);
    // The last character (an empty range at 0 for empty text).
    static Range lastCharacterRange(std::string_view text);
    // The insertion point one character back or forward (the same at either end).
    static std::size_t cursorBefore(std::string_view text, std::size_t cursor);
    static std::size_t cursorAfter(std::string_view text, std::size_t cursor);
    // The range typed text replaces: the end of the text.
    static Range endRange(std::string_view text);
};

}  // namespace ui
