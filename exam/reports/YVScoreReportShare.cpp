/*
 * Builds the share link, the text and the link-data choice for a picker type, and maps the
 * service's response code to the message and style the report shows.
 */
#include "exam/reports/YVScoreReportShare.h"

#include "core/QXUMSocialProxy.h"
#include "platform/foundation/Format.h"

namespace {

constexpr long kSina = 3;
constexpr long kSuccess = 200;
constexpr long kCancel = 5052;

// A friend (QQ, WeChat chat) or everyone (the rest).
bool toAFriend(long type) { return type == 1 || type == 2; }

}  // namespace

std::string YVScoreReportShare::linkFor(const std::string& homeUrl, const std::string& attemptId) {
    // No separator is inserted before "do/", so the home address must supply its own trailing one.
    return fnd::format("%@do/%@", homeUrl, attemptId);
}

std::optional<YVScoreReportShare::Post> YVScoreReportShare::postFor(Report report, long type, const std::string& title,
                                                                    const std::string& link) {
    std::string platform = QXUMSocialProxy::platformNameForShareType(type);
    // A type without a service name shares nothing.
    if (platform.empty()) return std::nullopt;
    const char* text = nullptr;
    if (report == Report::Paper) {
        text = toAFriend(type) ? "我刚在QuorexDurel做了模拟考试“%@”，你也去看看吧！%@"
                               : "我刚在QuorexDurel做了模拟考试“%@”，大家快去看看吧！%@";
    } else {
        text = toAFriend(type) ? "我刚在QuorexDurel做了“%@”测试题，你也去看看吧！%@"
                               : "我刚在QuorexDurel做了“%@”测试题，大家快去看看吧！%@";
    }
    // Only type 3 (kSina) goes without link data; its text already carries the link.
    return Post{std::move(platform), fnd::format(text, title, link), type != kSina};
}

YVScoreReportShare::Result YVScoreReportShare::resultFor(long responseCode) {
    if (responseCode == kSuccess) return {"分享成功！", true};
    if (responseCode == kCancel) return {"分享取消！", true};
    // Only 200 and 5052 are shown in the success style; every other code is an error.
    return {"分享失败！", false};
}
