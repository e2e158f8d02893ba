/*
 * Receives the banner command notification, reads the record's "cmd" text and hands it to one
 * opener chosen by prefix; most openers take only the text after the command's last "|". The
 * static helpers do the reading: bannerText unwraps either form of record, commandArgument and
 * onlineExamSubjectId cut the command, and nobodyLoggedIn asks the app info for a user id. The
 * video and news openers push the login screen instead when no user id is set. The online mock and
 * live course openers first fetch a proxy from the WQClient facade and act only in its reply
 * callback; the live course one finishes in showLiveCourse.
 */
#include "core/QXSystemInterceptionCmdMediator.h"

#include "core/InAppWebPage.h"
#include "core/LiveCourseInfoSource.h"
#include "core/LiveLessonListPage.h"
#include "core/NewsArticlePage.h"
#include "core/OnlineExamInfoSource.h"
#include "core/QXJsonModel.h"
#include "core/QXMocksSharedNotifications.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/VideoDetailPage.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"

QD_REGISTER_CLASS(QXSystemInterceptionCmdMediator);

namespace {

constexpr std::size_t kOnlineExamIdIndex = 23;

}  // namespace

std::vector<std::string> QXSystemInterceptionCmdMediator::listNotificationInterests() {
    return {kInterceptionRequestionCommandNotification};
}

void QXSystemInterceptionCmdMediator::handleNotification(const mvc::Notification& notification) {
    // The mediator lists only this name, but the check still keeps any other notification away
    // from route, which treats the body as a banner record.
    if (notification.name() != kInterceptionRequestionCommandNotification) return;
    route(notification.body());
}

// A body that is neither a dictionary nor a QXJsonModel leaves value default, so the result is ""
// just as for a missing key.
std::string QXSystemInterceptionCmdMediator::bannerText(const fnd::Value& banner, const std::string& key) {
    fnd::Value value;
    if (banner.isDictionary()) {
        value = banner.safeObjectForKey(key);
    } else if (auto model = banner.objectAs<QXJsonModel>()) {
        value = fnd::Value(model->toDictionary()).safeObjectForKey(key);
    }
    return textfields::textOrEmpty(value);
}

std::string QXSystemInterceptionCmdMediator::commandArgument(const std::string& cmd) {
    std::size_t bar = cmd.rfind('|');
    return bar == std::string::npos ? cmd : cmd.substr(bar + 1);
}

std::optional<long long> QXSystemInterceptionCmdMediator::onlineExamSubjectId(const std::string& cmd) {
    // A command that ends at or before the id's place carries no id; reading
    // from there would run past the end of the server's text.
    if (fnd::text::utf16Length(cmd) <= kOnlineExamIdIndex) return std::nullopt;
    return fnd::Value(fnd::text::utf16Substring(cmd, kOnlineExamIdIndex)).integerValue();
}

bool QXSystemInterceptionCmdMediator::nobodyLoggedIn() {
    fnd::Value userId = YVAppInfo::appInfo()->userId();
    // A nil user id and an empty one both count as nobody logged in.
    return userId.isNil() || userId.stringValue().empty();
}

void QXSystemInterceptionCmdMediator::route(const fnd::Value& banner) {
    // A record without a "cmd" text opens nothing, not even the linkUrl login check below.
    const std::string cmd = bannerText(banner, "cmd");
    if (cmd.empty()) return;
    const std::string argument = commandArgument(cmd);
    using fnd::text::hasPrefix;
    if (hasPrefix(cmd, "http://openBrowser")) {
        openBrowser(argument);
    } else if (hasPrefix(cmd, "http://open")) {
        // The empty third argument means the web page gets no course title.
        if (!argument.empty()) openWebPage(bannerText(banner, "title"), argument, std::string());
    } else if (hasPrefix(cmd, "http://video")) {
        openVideo(argument);
    } else if (hasPrefix(cmd, "http://news")) {
        openNews(argument);
    } else if (hasPrefix(cmd, "http://onlie_exam_info")) {
        // The whole command is passed, not the argument, because the subject id is read by its
        // position in the command.
        openOnlineExam(cmd);
    } else if (hasPrefix(cmd, "http://live_personal_lessons")) {
        openLiveCourse(argument);
    } else if (hasPrefix(cmd, "http://article")) {
        // Article commands stop here, so their linkUrl is never checked for a login link.
        return;
    } else {
        // Only a command matching none of the prefixes reaches the linkUrl check.
        const std::string link = bannerText(banner, "linkUrl");
        if (hasPrefix(link, "http://login") || hasPrefix(link, "http://register")) onLogin();
    }
}

void QXSystemInterceptionCmdMediator::onLogin() {
    screens::pushOnCurrentNavigation(screens::instantiate("Main", "YVLoginViewController"), true);
}

void QXSystemInterceptionCmdMediator::openBrowser(const std::string& argument) {
    if (!argument.empty()) ui::Application::sharedApplication()->openURL(argument);
}

void QXSystemInterceptionCmdMediator::openWebPage(const std::string& title, const std::string& url,
                                                  const std::string& courseTitle) {
    InAppWebPage* page = nullptr;
    // makeScreenAnswering fills page; it is used only after a non-null screen has come back.
    auto screen = screens::makeScreenAnswering("QXWebViewController", page);
    if (!screen) return;
    page->setStartTitle(title);
    // Only the live course path passes a course title.
    if (!courseTitle.empty()) page->setCourseTitle(courseTitle);
    page->setStartURL(url);
    // Web pages keep the navigation bar, while the video page below hides it.
    screen->fd_prefersNavigationBarHidden = false;
    screens::pushOnCurrentNavigation(screen, true);
}

void QXSystemInterceptionCmdMediator::openVideo(const std::string& videoId) {
    if (videoId.empty()) return;
    // The login screen replaces the video; nothing reopens the video after the login.
    if (nobodyLoggedIn()) return onLogin();
    auto model = fnd::ClassRegistry::shared().createAs<QXJsonModel>("QXVideoModel");
    auto screen = screens::instantiate("QXVideo", "QXVideo_DetailViewController");
    auto page = dynamic_cast<VideoDetailPage*>(screen.get());
    // Both the model class and the detail page must exist, or nothing is pushed.
    if (!model || !page) return;
    // The model is built only from the video id; the detail page has nothing else to go on.
    model->initWithDictionary(fnd::Value(fnd::Dictionary{{"videoId", fnd::Value(videoId)}}));
    page->setVideoModel(model);
    screen->fd_prefersNavigationBarHidden = true;
    screens::pushOnCurrentNavigation(screen, true);
}

void QXSystemInterceptionCmdMediator::openNews(const std::string& newsId) {
    if (newsId.empty()) return;
    if (nobodyLoggedIn()) return onLogin();
    auto screen = screens::instantiate("Main", "YVZiXunDetailViewController");
    auto page = dynamic_cast<NewsArticlePage*>(screen.get());
    if (!page) return;
    page->setNewsId(newsId);
    page->setName(std::string());
    screens::pushOnCurrentNavigation(screen, true);
}

void QXSystemInterceptionCmdMediator::openOnlineExam(const std::string& cmd) {
    auto subjectId = onlineExamSubjectId(cmd);
    if (!subjectId) return;
    // The online mock source is the proxy registered as "QXMocksProxy"; any other type, or none,
    // stops here.
    auto source =
        std::dynamic_pointer_cast<OnlineExamInfoSource>(WQClient::getInstance()->retrieveProxy("QXMocksProxy"));
    if (!source) return;
    // The callback captures nothing, so it runs whether or not this mediator still exists. A null
    // record posts nothing; a record is posted as kPushToOnlineMockDetailVcNotification for
    // whoever pushes the mock's detail screen.
    source->requestOnlineExamInfoWithSubjectId(*subjectId, [](const fnd::ObjectPtr& record) {
        if (record)
            WQClient::getInstance()->sendNotification(kPushToOnlineMockDetailVcNotification, fnd::Value(record));
    });
}

void QXSystemInterceptionCmdMediator::openLiveCourse(const std::string& courseId) {
    auto source =
        std::dynamic_pointer_cast<LiveCourseInfoSource>(WQClient::getInstance()->retrieveProxy("QXClientCommandProxy"));
    if (!source) return;
    // The id is sent as an integer, but the original text is kept for the lesson list.
    long long id = fnd::Value(courseId).integerValue();
    // The callback is bound to this mediator with bindToOwner, and courseId is captured by value
    // for the later showLiveCourse call.
    source->requestLiveCourseInfoWithId(id, fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
                                                this, [this, courseId](const std::shared_ptr<QXHttpObject>& envelope) {
                                                    showLiveCourse(courseId, envelope);
                                                }));
}

void QXSystemInterceptionCmdMediator::showLiveCourse(const std::string& courseId,
                                                     const std::shared_ptr<QXHttpObject>& envelope) {
    // A missing or invalid envelope opens nothing.
    if (!envelope || !envelope->isValid()) return;
    const fnd::Value& data = envelope->originalData;
    fnd::Value course = data.safeObjectForKey("course");
    const std::string title = textfields::textOrEmpty(course.safeObjectForKey("courseTitle"));
    // A signStatus of 2 opens the lesson list with the course's id and title; any other value
    // opens the course's web page.
    if (data.safeObjectForKey("signStatus").integerValue() == 2) {
        LiveLessonListPage* list = nullptr;
        auto screen = screens::makeScreenAnswering("QXLive_LessonListViewController", list);
        if (!screen) return;
        list->setCourseId(courseId);
        list->setTitle(title);
        screens::pushOnCurrentNavigation(screen, true);
        return;
    }
    // The page's start title is fixed, its address is the course's "_live_course_info_wap_url",
    // and the course title is passed on.
    openWebPage("直播课", textfields::textOrEmpty(course.safeObjectForKey("_live_course_info_wap_url")), title);
}
