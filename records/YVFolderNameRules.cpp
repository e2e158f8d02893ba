/*
 * Pure checks for the new-folder field: `judge` decides one edit by keyboard and resulting length,
 * and `refusal` checks the finished name.
 */
#include "records/YVFolderNameRules.h"

#include "platform/foundation/Text.h"

YVFolderNameRules::Edit YVFolderNameRules::judge(const std::string& keyboardLanguage, const std::string& name,
                                                 ui::Range range, const std::string& replacement) {
    if (keyboardLanguage.empty() || keyboardLanguage == "emoji") return Edit::RefuseEmoji;
    // The length is taken after the replacement: 15 units plus a 2-unit paste is 17, over
    // `kLimit`, so the paste is refused whole, while exactly 16 is accepted.
    if (fnd::text::utf16LengthAfterReplacing(name, range.location, range.length, replacement) > kLimit)
        return Edit::RefuseTooLong;
    return Edit::Accept;
}

std::optional<std::string> YVFolderNameRules::refusal(const std::string& name) {
    // A name that trims to nothing gets `kEmptyMessage`.
    if (fnd::text::trimmed(name).empty()) return std::string(kEmptyMessage);
    return std::nullopt;
}
