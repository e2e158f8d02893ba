// What the feedback form checks, as plain functions of the text. Lengths
// are UTF-16 units, as the server counts them; 1000 is the longest text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"

class YVFeedbackRules {
public:
    static constexpr std::size_t kLimit = 1000;
    static constexpr const char* kEmojiMessage = "暂不支持表情输入";
    static constexpr const char* kEmptyMessage = "提交内容不能为空！";
    static constexpr const char* kTooLongMessage = "提交内容字数已超过最大限制！";

    // What an edit does to the text.
    enum class Edit {
        Accept,
        Refuse,
        // Typed on the emoji keyboard: refused with kEmojiMessage, the keyboard goes.
        RefuseEmoji,
        // The return key: refused, the keyboard goes.
        CloseKeyboard,
    };

    // "%lu/1000": the characters left.
    static std::string counterText(const std::string& text);
    static Edit edit(const std::string& keyboardLanguage, const std::string& text, ui::Range range,
                     const std::string& replacement);
    // Whether the placeholder shows after the edit (nothing: unchanged).
    static std::optional<bool> placeholderAfter(ui::Range range, const std::string& replacement);
    // Why a text may not be sent; nothing when it may.
    static std::optional<std::string> refusal(const std::string& text);
};
