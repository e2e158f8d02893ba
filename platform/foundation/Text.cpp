/*
 * Measures, cuts, searches and cleans UTF-8 text by UTF-16 code units, converting it to an ICU
 * string on each call and back to UTF-8 for results. The cutting functions never split a surrogate
 * pair, and the emoji helpers look at each code point's Unicode properties. The split, join and
 * replace helpers work on the UTF-8 bytes directly, and no state is shared between calls.
 */
#include "platform/foundation/Text.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace fnd::text {

namespace {

// Every count and offset here is in UTF-16 units of this conversion, so ill-formed bytes count as
// whatever ICU puts in their place.
icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Covers both the pictographs themselves and the code points that only combine with them, so
// removingEmoji drops whole sequences and not just their base.
bool isEmojiPart(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) || u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ||
           u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) || u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR) ||
           c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// A keycap base (digit, # or *) counts as emoji only when a keycap mark follows.
bool startsKeycap(const icu::UnicodeString& s, int32_t i, UChar32 c) {
    // One 0xFE0F between base and mark is skipped: "1" followed by 0xFE0F and 0x20E3 counts as a
    // keycap, while a plain "1" stays text.
    if (!((c >= '0' && c <= '9') || c == '#' || c == '*')) return false;
    int32_t next = s.moveIndex32(i, 1);
    if (next < s.length() && s.char32At(next) == 0xFE0F) next = s.moveIndex32(next, 1);
    return next < s.length() && s.char32At(next) == 0x20E3;
}

}  // namespace

std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(toUnicode(text).length()); }

std::size_t utf16LengthAfterReplacing(std::string_view text, std::size_t location, std::size_t length,
                                      std::string_view replacement) {
    const std::size_t total = utf16Length(text);
    // A location past the end removes nothing, and the length is clipped to what lies after it:
    // total 5, location 3, length 10 removes 2, giving 3 plus the replacement.
    const std::size_t removed = location >= total ? 0 : std::min(length, total - location);
    return total - removed + utf16Length(replacement);
}

std::string utf16Substring(std::string_view text, std::size_t from, std::size_t length) {
    icu::UnicodeString s = toUnicode(text);
    auto total = static_cast<std::size_t>(s.length());
    if (from >= total) return {};
    // Both npos and a length running past the text mean up to the end.
    std::size_t end = length == std::string::npos || length > total - from ? total : from + length;
    auto start32 = static_cast<int32_t>(from);
    auto end32 = static_cast<int32_t>(end);
    // A cut inside a surrogate pair moves the start forward and the end back. For "a😀b" (units a,
    // lead, trail, b), from 2 gives "b" and from 0 with length 2 gives "a".
    if (start32 > 0 && U16_IS_TRAIL(s.charAt(start32)) && U16_IS_LEAD(s.charAt(start32 - 1))) ++start32;
    if (end32 < s.length() && end32 > 0 && U16_IS_TRAIL(s.charAt(end32)) && U16_IS_LEAD(s.charAt(end32 - 1))) --end32;
    // Both moves may meet inside one pair, which leaves nothing.
    if (end32 <= start32) return {};
    return toUtf8(s.tempSubStringBetween(start32, end32));
}

std::string truncatedToUtf16(std::string_view text, std::size_t maxUnits) { return utf16Substring(text, 0, maxUnits); }

std::string truncatedWithEllipsis(std::string_view text, std::size_t maxUnits) {
    // Each UTF-8 byte is at most one unit: short texts need no counting.
    if (text.size() <= maxUnits || utf16Length(text) <= maxUnits) return std::string(text);
    if (maxUnits == 0) return {};
    // The ellipsis takes the last unit, so "abcdef" with maxUnits 4 gives "abc…". A pair cut back
    // at the end can make the result one unit shorter still.
    return truncatedToUtf16(text, maxUnits - 1) + "…";
}

std::size_t utf16Find(std::string_view text, std::string_view part) {
    // The result is a UTF-16 offset, not a byte offset into the UTF-8 text.
    int32_t at = toUnicode(text).indexOf(toUnicode(part));
    return at < 0 ? std::string::npos : static_cast<std::size_t>(at);
}

std::string trimmed(std::string_view text) {
    icu::UnicodeString s = toUnicode(text);
    // Unicode white space is stripped code point by code point from both ends, so an all-white
    // text becomes empty.
    int32_t start = 0, end = s.length();
    while (start < end && u_isUWhiteSpace(s.char32At(start))) start = s.moveIndex32(start, 1);
    while (end > start) {
        int32_t previous = s.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(s.char32At(previous))) break;
        end = previous;
    }
    return toUtf8(s.tempSubStringBetween(start, end));
}

std::string uppercased(std::string_view text) { return toUtf8(toUnicode(text).toUpper()); }
std::string lowercased(std::string_view text) { return toUtf8(toUnicode(text).toLower()); }

// An empty prefix or suffix is false here, unlike starts_with and ends_with.
bool hasPrefix(std::string_view text, std::string_view prefix) { return !prefix.empty() && text.starts_with(prefix); }
bool hasSuffix(std::string_view text, std::string_view suffix) { return !suffix.empty() && text.ends_with(suffix); }

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // With no separator, or none found, the whole text is the only part. Adjacent separators give
    // empty parts: "a,,b" split on "," gives "a", "", "b".
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string replacingAll(std::string_view text, std::string_view target, std::string_view replacement) {
    // The search resumes after each match and never inside inserted text: "aaa" with "aa" replaced
    // by "b" gives "ba".
    if (target.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(target, start)) != std::string_view::npos; start = at + target.size()) {
        out.append(text.substr(start, at - start));
        out.append(replacement);
    }
    out.append(text.substr(start));
    return out;
}

bool containsEmoji(std::string_view text) {
    icu::UnicodeString s = toUnicode(text);
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        UChar32 c = s.char32At(i);
        // These two code points alone do not make a text count as holding emoji, though
        // removingEmoji still drops them.
        if ((isEmojiPart(c) && c != 0x200D && c != 0xFE0F) || startsKeycap(s, i, c)) return true;
    }
    return false;
}

std::string removingEmoji(std::string_view text) {
    icu::UnicodeString s = toUnicode(text);
    icu::UnicodeString out;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        UChar32 c = s.char32At(i);
        if (isEmojiPart(c) || startsKeycap(s, i, c)) continue;
        out.append(c);
    }
    return toUtf8(out);
}

// Ill-formed sequences come back as whatever ICU's conversion substituted for them.
std::string validUtf8(std::string_view text) { return toUtf8(toUnicode(text)); }

}  // namespace fnd::text
