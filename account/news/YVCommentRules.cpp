/*
 * Checks the comment editor's text, counting length in UTF-16 units against kLimit (500).
 */
#include "account/news/YVCommentRules.h"

#include "account/YVProfileFieldRules.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

std::string YVCommentRules::counterText(const std::string& text) {
    std::size_t length = fnd::text::utf16Length(text);
    // For example, 503 units gives "已超出3字", 500 gives "已超出0字" and 499 gives "还可以输入1字".
    if (length >= kLimit) return fnd::format("已超出%lu字", static_cast<unsigned long>(length - kLimit));
    return fnd::format("还可以输入%lu字", static_cast<unsigned long>(kLimit - length));
}

bool YVCommentRules::editTypesEmoji(const std::string& keyboardLanguage, const std::string& replacement) {
    // An empty keyboard language counts as emoji.
    return keyboardLanguage.empty() || keyboardLanguage == "emoji" || YVProfileFieldRules::editTypesEmoji(replacement);
}

std::optional<std::string> YVCommentRules::refusal(const std::string& text) {
    // A text of only whitespace is refused as empty, and this is checked before the length.
    if (fnd::text::trimmed(text).empty()) return std::string(kEmptyMessage);
    if (fnd::text::utf16Length(text) >= kLimit) return std::string(kTooLongMessage);
    return std::nullopt;
}
