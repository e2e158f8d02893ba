// Turns banner commands (in-app links) into screens. The home screen's
// banners send "kInterceptionRequestionCommandNotification" with the banner
// record as body: a dictionary or a JSON-mapped model whose texts "cmd",
// "title" and "linkUrl" are read. The command is matched by prefix, first
// match wins:
//
//   "http://openBrowser"            the argument opened with the system's URL opener
//   "http://open"                   the in-app web page (title: the banner's title) at the argument
//   "http://video"                  the video detail (login first when nobody is logged in)
//   "http://news"                   the news article (login first when nobody is logged in)
//   "http://onlie_exam_info"        the online mock's details, by the subject id from index 23 on
//   "http://live_personal_lessons"  the live course: its lesson list once signed up, else its page
//   "http://article"                nothing
//   anything else                   the login screen when `linkUrl` is a login or register link
//
// The argument is the text after the last "|" (the whole command without
// one); an empty argument does nothing. A command asked for while nobody is
// logged in is not kept for after the login.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/QXHttpObject.h"
#include "platform/foundation/Value.h"
#include "platform/mvc/Mediator.h"

class QXSystemInterceptionCmdMediator : public mvc::Mediator {
public:
    static constexpr const char* kInterceptionRequestionCommandNotification =
        "kInterceptionRequestionCommandNotification";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // Pushes the login screen of "Main", animated.
    void onLogin();

    // The text after the command's last "|", or the whole command.
    static std::string commandArgument(const std::string& cmd);
    // The subject id of an online-mock command: the text from index 23 on
    // (after the prefix and one separator), as an integer; nothing when the
    // command ends before it.
    static std::optional<long long> onlineExamSubjectId(const std::string& cmd);
    // One text of the banner record (a dictionary or a JSON-mapped model); "" when missing.
    static std::string bannerText(const fnd::Value& banner, const std::string& key);

private:
    void route(const fnd::Value& banner);
    void openBrowser(const std::string& argument);
    void openWebPage(const std::string& title, const std::string& url, const std::string& courseTitle);
    void openVideo(const std::string& videoId);
    void openNews(const std::string& newsId);
    void openOnlineExam(const std::string& cmd);
    void openLiveCourse(const std::string& courseId);
    void showLiveCourse(const std::string& courseId, const std::shared_ptr<QXHttpObject>& envelope);
    static bool nobodyLoggedIn();
};
