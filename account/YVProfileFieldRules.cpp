/*
 * Holds the field editors' pre-send checks as stateless functions: length and emoji checks while
 * typing, the refusal of a text at save time, the birthday's date text and the work-experience
 * choice to send.
 */
#include "account/YVProfileFieldRules.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"

bool YVProfileFieldRules::editExceedsLimit(const std::string& current, ui::Range range, const std::string& replacement,
                                           std::size_t limit) {
    std::size_t length = fnd::text::utf16Length(current);
    // Only the part of the range that lies inside the text counts as replaced: for a 10-unit text,
    // range {8, 5} replaces 2, and a range starting at or past the end replaces 0.
    std::size_t replaced = std::min(range.length, length > range.location ? length - range.location : 0);
    return length - replaced + fnd::text::utf16Length(replacement) >= limit + 1;
}

bool YVProfileFieldRules::editTypesEmoji(const std::string& replacement) {
    return fnd::text::containsEmoji(replacement);
}

std::optional<std::string> YVProfileFieldRules::textRefusal(const std::string& text, std::size_t limit,
                                                            const std::string& limitMessage) {
    if (fnd::text::trimmed(text).empty()) return kEmptyMessage;
    if (fnd::text::utf16Length(text) >= limit + 1) return limitMessage;
    return std::nullopt;
}

std::string YVProfileFieldRules::birthdayText(fnd::Date date) {
    static const fnd::DateFormatter format("yyyy-MM-dd");
    return format.stringFromDate(date);
}

// Rewrites `choice` to what is saved: an unfolded kind other than 6 with a year is sent as it
// stands; otherwise the row is cleared or the kind set to 6, and only a ticked isNull then sends
// {6, 0}.
std::optional<std::pair<int, int>> YVProfileFieldRules::workExperienceToSend(WorkChoice& choice) {
    if (choice.openSection == kNoWorkExperience) {
        choice.row = 0;
    } else if (choice.row != 0) {
        return std::pair{choice.openSection, choice.row};
    } else {
        choice.openSection = kNoWorkExperience;
    }
    if (choice.isNull) return std::pair{kNoWorkExperience, 0};
    return std::nullopt;
}
