// What a score report shares: the attempt's link on the web site and one of
// two texts per report, by the platform the share picker gave (1 QQ, 2
// WeChat chat, 3 Sina Weibo, 4 Qzone, 5 WeChat moments). QQ and WeChat
// chat invite a friend ("你也去看看吧"), the others everyone ("大家快去看看吧").
// Sina Weibo carries the link inside its text only; the other platforms
// also get the link and the title "QuorexDurel" as link data. Another type
// shares nothing.
//
// The service's answer as the report shows it: 200 "分享成功！", a cancel
// (5052) "分享取消！", both in the success style; anything else the error
// "分享失败！".
#pragma once

#include <optional>
#include <string>

class YVScoreReportShare {
public:
    enum class Report { Paper, Test };

    struct Post {
        std::string platform;  // the share service's name
        std::string text;
        bool withLinkData = false;
    };
    struct Result {
        std::string text;
        bool success = false;
    };

    static constexpr const char* kLinkTitle = "QuorexDurel";
    static constexpr const char* kPicture = "shareIcon.png";

    // "<home>do/<attempt id>".
    static std::string linkFor(const std::string& homeUrl, const std::string& attemptId);
    static std::optional<Post> postFor(Report report, long type, const std::string& title, const std::string& link);
    static Result resultFor(long responseCode);
};
