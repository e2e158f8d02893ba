// What the note and error-report editor allows while the candidate types
// and what it sends, as plain functions. Lengths are UTF-16 units, as the
// server counts them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AttributedString.h"

class YVNoteEditingRules {
public:
    static constexpr std::size_t kLimit = 3000;
    static constexpr const char* kEmojiMessage = "暂不支持表情输入";
    static constexpr const char* kEmptyMessage = "提交内容不能为空！";
    static constexpr const char* kSavedMessage = "提交成功！";
    // While the save is out, and when it got no reply (no connection, a time-out, a server that is down).
    static constexpr const char* kSavingMessage = "提交中...";
    static constexpr const char* kFailedMessage = "请求异常";

    enum class Edit {
        Accept,
        RefuseEmoji,    // the emoji keyboard: say so and close the keyboard
        Refuse,         // past the limit: refused without a word
        CloseKeyboard,  // the return key: no line break, the keyboard goes
    };

    // "%ld/3000": what is left of the limit.
    static std::string counterText(const std::string& text);
    // One change the candidate makes: `range` (UTF-16) of `text` replaced by
    // `replacement`, typed on a keyboard of `keyboardLanguage` ("emoji", or
    // empty for none, refuses). A paste is one change: accepted or refused whole.
    static Edit judge(const std::string& keyboardLanguage, const std::string& text, ui::Range range,
                      const std::string& replacement);
    // Why a text (its emoji already removed) may not be sent; nothing when it may.
    static std::optional<std::string> refusal(const std::string& text);

    struct Save {
        bool isCorr = false;
        std::string type;  // "0" a question; another integer value a lesson
        std::string itemId;
        std::string moduleId;
        std::string noteID;
        std::string choice;
    };
    static bool isLesson(const std::string& type);
    // The server path and parameters that save `text`.
    static std::string path(const Save& save);
    static fnd::Dictionary parameters(const Save& save, const std::string& text);
    // A note id the server could name: nothing or integer value 0 is a new note ("").
    static std::string existingNoteId(const std::string& noteID);
};
