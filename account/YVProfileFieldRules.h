// The checks the profile's field editors make before anything is sent, as
// plain functions of the input. Lengths are UTF-16 code units, as the
// server counts them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/ui/AttributedString.h"

class YVProfileFieldRules {
public:
    static constexpr std::size_t kNicknameLimit = 12;
    static constexpr std::size_t kSignatureLimit = 40;
    static constexpr const char* kEmptyMessage = "输入内容不能为空";
    static constexpr const char* kEmojiMessage = "暂不支持表情输入";
    static constexpr const char* kWorkExperienceMessage = "请选择工作经验！";
    static constexpr int kNoWorkExperience = 6;  // the kind "无"

    // Whether typing `replacement` over `range` of `current` would make the
    // text longer than `limit`.
    static bool editExceedsLimit(const std::string& current, ui::Range range, const std::string& replacement,
                                 std::size_t limit);
    // Whether an edit types emoji (which the server cannot keep).
    static bool editTypesEmoji(const std::string& replacement);
    // Why a text may not be saved: empty (after trimming white space and
    // newlines) or longer than `limit`; nothing when it may.
    static std::optional<std::string> textRefusal(const std::string& text, std::size_t limit,
                                                  const std::string& limitMessage);
    // The picker's date as the server keeps a birthday ("yyyy-MM-dd").
    static std::string birthdayText(fnd::Date date);

    // The grass-roots choice as it stands when saved, and what it sends:
    // {kind, year code}, or nothing (refused with kWorkExperienceMessage).
    struct WorkChoice {
        int openSection = 0;  // the unfolded kind (its code), 0 = none
        int row = 0;          // the chosen year code, 0 = none
        bool isNull = false;  // "无" ticked
    };
    static std::optional<std::pair<int, int>> workExperienceToSend(WorkChoice& choice);
};
