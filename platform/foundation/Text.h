// Text helpers. Texts are UTF-8 std::string everywhere; where the screens
// count in UTF-16 units (lengths, limits such as 1000 or 3000 units,
// substrings, ranges), these helpers count the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fnd::text {

// Length in UTF-16 code units, as the original platform counts.
std::size_t utf16Length(std::string_view text);
// The length the text would have once the units [location, location +
// length) (clamped to the text) were replaced: what an edit would make of
// it, asked before the edit is let through.
std::size_t utf16LengthAfterReplacing(std::string_view text, std::size_t location, std::size_t length,
                                      std::string_view replacement);
// The part from `from` of at most `length` units (clamped to the text). A cut
// through a surrogate pair keeps the whole character out.
std::string utf16Substring(std::string_view text, std::size_t from, std::size_t length = std::string::npos);
// Cuts the text to at most `maxUnits` units, never through a character.
std::string truncatedToUtf16(std::string_view text, std::size_t maxUnits);
// The text when it has at most `maxUnits` units, else its start cut never
// through a character and ended by "…", `maxUnits` units in all.
std::string truncatedWithEllipsis(std::string_view text, std::size_t maxUnits);
// The unit position of the first occurrence of `part`, or npos.
std::size_t utf16Find(std::string_view text, std::string_view part);

// Without white space and line breaks at both ends (Unicode white space).
std::string trimmed(std::string_view text);
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
// `componentsSeparatedByString:`: "a||b" by "|" gives "a", "", "b"; "" gives one empty part.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replacingAll(std::string_view text, std::string_view target, std::string_view replacement);

// Emoji: characters with the Emoji_Presentation property, pictographs, and
// the joiners, selectors and modifiers that build emoji sequences.
bool containsEmoji(std::string_view text);
std::string removingEmoji(std::string_view text);

// Valid UTF-8; invalid sequences are replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace fnd::text
