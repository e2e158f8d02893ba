/*
 * Holds pure, stateless functions that the feedback form calls from its text-view delegate and
 * from its submit action.
 */
#include "account/feedback/YVFeedbackRules.h"

#include "account/YVProfileFieldRules.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

std::string YVFeedbackRules::counterText(const std::string& text) {
    const std::size_t length = fnd::text::utf16Length(text);
    // Shows the units left, clamped at zero: a 1200-unit text shows "0/1000" and a 250-unit text
    // shows "750/1000".
    return fnd::format("%lu/1000", static_cast<unsigned long>(length >= kLimit ? 0 : kLimit - length));
}

YVFeedbackRules::Edit YVFeedbackRules::edit(const std::string& keyboardLanguage, const std::string& text,
                                            ui::Range range, const std::string& replacement) {
    // The emoji check comes first, so an emoji edit is refused as such even when it would also
    // pass the limit.
    if (keyboardLanguage.empty() || keyboardLanguage == "emoji" || YVProfileFieldRules::editTypesEmoji(replacement)) {
        return Edit::RefuseEmoji;
    }
    // Measures the length the text would have after the edit, so a paste that would go past 1000
    // is refused whole.
    if (fnd::text::utf16LengthAfterReplacing(text, range.location, range.length, replacement) > kLimit) {
        return Edit::Refuse;
    }
    if (replacement == "\n") return Edit::CloseKeyboard;
    return Edit::Accept;
}

std::optional<bool> YVFeedbackRules::placeholderAfter(ui::Range range, const std::string& replacement) {
    if (!replacement.empty()) return false;
    // Deleting exactly one unit at the start shows the placeholder; any other deletion leaves it
    // unchanged.
    if (range.location == 0 && range.length == 1) return true;
    return std::nullopt;
}

std::optional<std::string> YVFeedbackRules::refusal(const std::string& text) {
    // A text of only whitespace counts as empty. The empty check runs before the length check.
    if (fnd::text::trimmed(text).empty()) return std::string(kEmptyMessage);
    if (fnd::text::utf16Length(text) > kLimit) return std::string(kTooLongMessage);
    return std::nullopt;
}
