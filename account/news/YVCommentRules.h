// What the comment editor checks and shows, as plain functions of the text.
// Lengths are UTF-16 units, as the server counts them; 499 is the longest
// comment sent.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class YVCommentRules {
public:
    static constexpr std::size_t kLimit = 500;
    static constexpr const char* kEmojiMessage = "暂不支持表情输入";
    static constexpr const char* kEmptyMessage = "提交评论内容不能为空！";
    static constexpr const char* kTooLongMessage = "评论内容超过最大字数限制，请重新输入！";
    static constexpr const char* kSentMessage = "评论成功！";
    static constexpr const char* kNetworkMessage = "网络异常，请稍后再试...";

    // "还可以输入%lu字" below the limit, "已超出%lu字" from it on.
    static std::string counterText(const std::string& text);
    // Whether an edit counts as typed on the emoji keyboard: the keyboard
    // says so (or names no language), or the edit itself holds emoji.
    static bool editTypesEmoji(const std::string& keyboardLanguage, const std::string& replacement);
    // Why a text (its emoji already removed) may not be sent; nothing when it may.
    static std::optional<std::string> refusal(const std::string& text);
};
