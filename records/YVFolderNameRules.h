// What the new-folder field allows and what "确定" accepts, as plain
// functions. Lengths are UTF-16 units, as the server counts them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"

class YVFolderNameRules {
public:
    static constexpr std::size_t kLimit = 16;
    static constexpr const char* kEmojiMessage = "暂不支持表情输入";
    static constexpr const char* kTooLongMessage = "文件夹名字最多可输入16位！";
    static constexpr const char* kEmptyMessage = "请输入收藏夹名字！";
    static constexpr const char* kCreatingMessage = "文件夹创建中...";
    static constexpr const char* kFailedMessage = "请求异常";

    enum class Edit { Accept, RefuseEmoji, RefuseTooLong };

    // One change of the name: `range` (UTF-16) of `name` replaced by
    // `replacement` on a keyboard of `keyboardLanguage` ("emoji", or empty
    // for none, refuses). A paste is accepted or refused whole.
    static Edit judge(const std::string& keyboardLanguage, const std::string& name, ui::Range range,
                      const std::string& replacement);
    // Why a name (its emoji already removed) may not be created; nothing when it may.
    static std::optional<std::string> refusal(const std::string& name);
};
