/*
 * Turns editing requests on UTF-8 text into UTF-16 offsets and ranges. Each call builds a fresh
 * CharacterBreaks over the text, which finds the previous or next grapheme boundary with an ICU
 * character iterator, or steps one code point when no iterator could be made. Replacement splices
 * by UTF-16 offsets clamped to the text.
 */
#include "platform/ui/TextBuffer.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/Text.h"

namespace ui {

namespace {

// A character break iterator over the text's UTF-16 form; nothing when ICU
// cannot make one (the callers then step one code point).
struct CharacterBreaks {
    // units is declared before breaks, so it is built before the iterator is pointed at it and is
    // destroyed after the iterator.
    explicit CharacterBreaks(std::string_view text)
        : units(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))) {
        UErrorCode status = U_ZERO_ERROR;
        breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) breaks.reset();
        if (breaks) breaks->setText(units);
    }
    std::size_t length() const { return static_cast<std::size_t>(units.length()); }
    std::size_t before(std::size_t cursor) const {
        cursor = std::min(cursor, length());
        if (cursor == 0) return 0;
        // Without an iterator this steps one code point, so a surrogate pair counts as 2 units: a
        // cursor at 2 after one emoji goes back to 0.
        if (!breaks) return static_cast<std::size_t>(units.moveIndex32(static_cast<int32_t>(cursor), -1));
        int32_t boundary = breaks->preceding(static_cast<int32_t>(cursor));
        // DONE means no boundary precedes the cursor, which is read as the text's start.
        return boundary == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(boundary);
    }
    std::size_t after(std::size_t cursor) const {
        cursor = std::min(cursor, length());
        // At the end there is nothing to pass, so the cursor stays where it is.
        if (cursor == length()) return cursor;
        if (!breaks) return static_cast<std::size_t>(units.moveIndex32(static_cast<int32_t>(cursor), 1));
        int32_t boundary = breaks->following(static_cast<int32_t>(cursor));
        return boundary == icu::BreakIterator::DONE ? length() : static_cast<std::size_t>(boundary);
    }

    icu::UnicodeString units;
    std::unique_ptr<icu::BreakIterator> breaks;
};

}  // namespace

std::string TextBuffer::replacing(std::string_view text, Range range, std::string_view replacement) {
    std::size_t length = fnd::text::utf16Length(text);
    // Both ends are clamped to the UTF-16 length, so in a 4-unit text a range starting at 6
    // becomes an insertion at 4.
    std::size_t from = std::min(range.location, length);
    std::size_t to = std::min(range.end(), length);
    return fnd::text::utf16Substring(text, 0, from) + std::string(replacement) + fnd::text::utf16Substring(text, to);
}

Range TextBuffer::characterRangeBefore(std::string_view text, std::size_t cursor) {
    CharacterBreaks breaks(text);
    // For "ab" with cursor npos, end is 2 and start is 1, which gives {1, 1}; empty text gives {0,
    // 0}.
    std::size_t end = std::min(cursor, breaks.length());
    std::size_t start = breaks.before(end);
    return {start, end - start};
}

// npos is clamped to the length, so this is the character that ends the text.
Range TextBuffer::lastCharacterRange(std::string_view text) { return characterRangeBefore(text, std::string::npos); }

std::size_t TextBuffer::cursorBefore(std::string_view text, std::size_t cursor) {
    return CharacterBreaks(text).before(cursor);
}

std::size_t TextBuffer::cursorAfter(std::string_view text, std::size_t cursor) {
    return CharacterBreaks(text).after(cursor);
}

Range TextBuffer::endRange(std::string_view text) { return {fnd::text::utf16Length(text), 0}; }

}  // namespace ui
