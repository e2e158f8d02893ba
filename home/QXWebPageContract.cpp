/*
 * Reads and builds the strings passed between the app and its web pages. It recognises the
 * client-info URL, takes a command from between "_cmd" marks, and takes a course id from between
 * URL-encoded bars of a lesson-list command. It also formats the client-info text and the script
 * call that hands it to the page.
 */
#include "home/QXWebPageContract.h"

#include "platform/net/URL.h"
#include "platform/web/ScriptLiteral.h"

namespace webcontract {

namespace {

constexpr std::string_view kClientInfo = "http://client_info";
constexpr std::string_view kCommandMark = "_cmd";
constexpr std::string_view kLessonList = "http://live_personal_lessons";
constexpr std::string_view kBar = "%7C";

// The text after the first `mark`, up to the next one; nothing without it.
std::optional<std::string> between(const std::string& text, std::string_view mark) {
    const auto start = text.find(mark);
    if (start == std::string::npos) return std::nullopt;
    const auto from = start + mark.size();
    const auto end = text.find(mark, from);
    // "a_cmdXY_cmdb" gives "XY"; with no closing mark, the rest of the text is returned.
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

bool isClientInfoRequest(const std::string& url) { return url.starts_with(kClientInfo); }

std::optional<std::string> commandOf(const std::string& url) { return between(url, kCommandMark); }

std::optional<std::string> lessonListCourseId(const std::string& command) {
    if (command.find(kLessonList) == std::string::npos) return std::nullopt;
    // The id sits between %7C marks, the URL-encoded bar.
    return between(command, kBar);
}

bool isProductPage(const std::string& pageURL, const std::string& homeURL) {
    return net::isSameOrigin(pageURL, homeURL);
}

std::string clientInfoText(const std::optional<std::string>& cookie, const std::string& deviceId,
                           const std::string& version) {
    // Without a cookie, "(null)" takes its place. The fields are joined with bars, and the third
    // one is always 100.
    return cookie.value_or("(null)") + "|" + deviceId + "|100|" + version;
}

std::string clientInfoScript(const std::string& info) {
    // The info goes in as a script string literal, not pasted in as raw text.
    return "notify_client_info(" + web::scriptStringLiteral(info) + ");";
}

}  // namespace webcontract
