// The account rules of the older account screens: a mobile number (eleven
// digits, the first 1, the second 3 to 9, the whole text) and an e-mail
// address (the whole text). Each check answers nothing for valid text, else
// the message to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class YVJudgePhoneNumber {
public:
    // "请输入手机号！" for empty text, "请输入正确的电话号码" for text that is no mobile number.
    static std::optional<std::string> valiMobile(std::string_view text);
    // "请输入邮箱号" for empty text, "请输入正确的邮箱号码" for text that is no address.
    static std::optional<std::string> validateEmail(std::string_view text);
    // Whether the text is a whole e-mail address.
    static bool isEmail(std::string_view text);
    // The account of a form that asks for one kind: a mobile number when
    // `phone`, else an e-mail address. Nothing for valid text, else valiMobile's
    // message for a number and "请输入正确的邮箱号" for an address.
    static std::optional<std::string> checkAccount(std::string_view text, bool phone);
};
