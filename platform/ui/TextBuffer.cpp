#include "platform/ui/TextBuffer.h"

#include "platform/foundation/Text.h"

namespace ui {

std::string TextBuffer::replacing(std::string_view text, Range range, std::string_view replacement) {
    std::size_t length = fnd::text::utf16Length(text);
    std::size_t from = std::min(range.location, length);
    std::size_t to = std::min(range.end(), length);
    return fnd::text::utf16Substring(text, 0, from) + std::string(replacement) + fnd::text::utf16Substring(text, to);
}

Range TextBuffer::lastCharacterRange(std::string_view text) {
    if (text.empty()) return {0, 0};
    // Back to the lead byte of the last code point.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    std::size_t units = static_cast<unsigned char>(text[i]) >= 0xF0 ? 2 : 1;
    std::size_t length = fnd::text::utf16Length(text);
    return {length - units, units};
}

Range TextBuffer::endRange(std::string_view text) { return {fnd::text::utf16Length(text), 0}; }

}  // namespace ui
