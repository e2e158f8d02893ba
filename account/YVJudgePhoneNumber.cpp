/*
 * Checks account text and returns the message to show, or nothing when the text is valid. The
 * format tests themselves are QXSimpleAPI's.
 */
#include "account/YVJudgePhoneNumber.h"

#include "core/QXSimpleAPI.h"

std::optional<std::string> YVJudgePhoneNumber::valiMobile(std::string_view text) {
    if (text.empty()) return "请输入手机号！";
    if (!QXSimpleAPI::checkMobileNumber(text)) return "请输入正确的电话号码";
    return std::nullopt;
}

std::optional<std::string> YVJudgePhoneNumber::validateEmail(std::string_view text) {
    if (text.empty()) return "请输入邮箱号";
    if (!isEmail(text)) return "请输入正确的邮箱号码";
    return std::nullopt;
}

bool YVJudgePhoneNumber::isEmail(std::string_view text) { return QXSimpleAPI::chackEmailAddress(text); }

std::optional<std::string> YVJudgePhoneNumber::checkAccount(std::string_view text, bool phone) {
    if (phone) return valiMobile(text);
    // For an address there is no separate empty-text message; the text goes straight to isEmail.
    if (!isEmail(text)) return "请输入正确的邮箱号";
    return std::nullopt;
}
