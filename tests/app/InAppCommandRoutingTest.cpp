// Banner commands routed to their screens through the facade, as the home
// screen's banners send them: every prefix of the command table, the login
// gate of videos and news, the online mock and live course requests against
// the sample server (a course answered after the session ended opens
// nothing), and the commands that must do nothing.
#include <gtest/gtest.h>

#include "account/QXUserLoginProxy.h"
#include "core/QXSystemInterceptionCmdMediator.h"
#include "home/QXWebViewController.h"
#include "live/QXClientCommandProxy.h"
#include "live/QXLive_LessonListViewController.h"
#include "mocks/QXMocksDetailsMediator.h"
#include "mocks/lists/QXMocksProxy.h"
#include "mocks/QXOnlineMockDetailsViewController.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"
#include "video/QXVideoModel.h"
#include "video/QXVideo_DetailViewController.h"

namespace {

using qd::test::SampleReply;

// Every key is always present, with empty strings for a missing title or link; the body without a
// cmd key in AnEmptyOrMissingCommandDoesNothing is built by hand instead.
fnd::Value banner(const std::string& cmd, const std::string& title = "", const std::string& linkUrl = "") {
    return fnd::Value(fnd::Dictionary{{"cmd", cmd}, {"title", title}, {"linkUrl", linkUrl}});
}

// Builds on LoginFlowTest, which provides logIn, navigation, top, firstScreen, driver and the
// server helpers used below; SetUp adds the routing mediators and proxies to the facade singleton
// that send notifies.
class InAppCommandRoutingTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        // A fatal failure in the base SetUp ends here, so nothing is registered on a facade that
        // may not be ready.
        if (HasFatalFailure()) return;
        auto facade = WQClient::getInstance();
        // Each mediator and proxy is made by withMediatorName or withProxyName under its own class
        // name, so a lookup by that name finds it on the facade.
        facade->registerMediator(
            mvc::Mediator::withMediatorName<QXSystemInterceptionCmdMediator>("QXSystemInterceptionCmdMediator"));
        facade->registerMediator(mvc::Mediator::withMediatorName<QXMocksDetailsMediator>("QXMocksDetailsMediator"));
        facade->registerProxy(mvc::Proxy::withProxyName<QXClientCommandProxy>("QXClientCommandProxy"));
        facade->registerProxy(mvc::Proxy::withProxyName<QXMocksProxy>("QXMocksProxy"));
    }

    // The body goes out as kInterceptionRequestionCommandNotification, and one driver step lets a
    // push made at once be laid out; screens that wait for a server reply need runUntil
    // afterwards, as the mock and live cases do.
    void send(const fnd::Value& body) {
        WQClient::getInstance()->sendNotification("kInterceptionRequestionCommandNotification", body);
        driver.step(1);
    }

    // Sends the command over a plain screen (the first screen asks for a
    // login on its own when nobody is logged in) and gives back what is on
    // top once the stack settled.
    std::shared_ptr<ui::ViewController> route(const fnd::Value& body) {
        // The stack is reset without animation to firstScreen and then banners, so each table row
        // starts from the same two screens and a screen pushed by the row before does not stay on
        // top.
        navigation()->setViewControllers({firstScreen(), banners}, false);
        driver.step(1);
        send(body);
        // When the command pushed nothing, this is the banners screen itself, which is how the
        // tables and the do-nothing cases check that nothing opened.
        return top();
    }

    // True only when the driver finds a view whose text is exactly this string.
    bool shows(const std::string& text) const { return driver.viewWithText(text) != nullptr; }

    // The screen whose banner was tapped.
    std::shared_ptr<ui::ViewController> banners = std::make_shared<ui::ViewController>();
};

// Logging in first lets the video and news rows reach their screens instead of the login gate
// checked in VideosAndNewsAskForALoginFirstAndForgetTheCommand.
TEST_F(InAppCommandRoutingTest, EachPrefixOpensItsScreenForALoggedInCandidate) {
    logIn();
    struct Row {
        const char* cmd;
        const char* linkUrl;
        const char* pushedClass;  // "" = nothing pushed
        const char* shownText;
    } rows[] = {
        {"http://open|https://www.example.cn/zt/guokao", "", "QXWebViewController", ""},
        {"http://open", "", "QXWebViewController", ""},
        {"http://video|5521", "", "QXVideo_DetailViewController", ""},  // its id: the case below
        {"http://news|2101", "", "YVZiXunDetailViewController", ""},
        {"http://article|77", "http://login", "", ""},
        {"http://channel|3", "http://login", "YVLoginViewController", ""},
        {"http://user|3", "http://register/now", "YVLoginViewController", ""},
        {"http://teacher|3", "https://www.example.cn", "", ""},
        {"http://video|", "", "", ""},
        {"http://news|", "", "", ""},
        {"http://open|", "", "", ""},
    };
    // Each row goes through route, so it starts over a fresh stack, and SCOPED_TRACE names the
    // command in any failure.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cmd);
        auto shown = route(banner(row.cmd, "国考专题", row.linkUrl));
        // An empty pushedClass means banners must still be on top.
        if (*row.pushedClass == '\0') {
            EXPECT_EQ(shown, banners);
            continue;
        }
        // This ASSERT ends the row before a class name is compared when nothing was pushed.
        ASSERT_NE(shown, banners);
        EXPECT_EQ(shown->className(), row.pushedClass);
        // Every row here has an empty shownText, so this check runs only for a row that sets one.
        if (*row.shownText) {
            EXPECT_TRUE(shows(row.shownText));
        }
    }
    // The system browser gets no address from any of the eleven rows; only openBrowser, tested
    // below, sends one there.
    EXPECT_TRUE(ui::Application::sharedApplication()->openedURLs().empty());
}

TEST_F(InAppCommandRoutingTest, TheWebPageTakesTheBannersTitleAndTheVideoHidesTheBar) {
    logIn();
    // The web page takes the banner's title, and its startURL is the text after the bar.
    auto page = std::dynamic_pointer_cast<QXWebViewController>(route(banner("http://open|https://a.cn/b", "省考报名")));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "省考报名");
    EXPECT_EQ(page->startURL, "https://a.cn/b");
    EXPECT_FALSE(page->fd_prefersNavigationBarHidden);
    // Unlike the web page, the video detail hides the navigation bar, and its model gets the id as
    // the string "5521", not the number.
    auto video = std::dynamic_pointer_cast<QXVideo_DetailViewController>(route(banner("http://video|5521")));
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->fd_prefersNavigationBarHidden);
    auto model = std::dynamic_pointer_cast<QXVideoModel>(video->videoModel);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->videoId, fnd::Value("5521"));
}

// There is no logIn here: openBrowser hands its address to the application and pushes nothing,
// logged in or not.
TEST_F(InAppCommandRoutingTest, TheBrowserCommandLeavesForTheSystemBrowser) {
    auto shown = route(banner("http://openBrowser|https://www.example.cn/apply"));
    EXPECT_EQ(shown, banners);
    EXPECT_EQ(ui::Application::sharedApplication()->openedURLs(),
              std::vector<std::string>{"https://www.example.cn/apply"});
    route(banner("http://openBrowser|"));
    EXPECT_EQ(ui::Application::sharedApplication()->openedURLs().size(), 1u);
}

TEST_F(InAppCommandRoutingTest, VideosAndNewsAskForALoginFirstAndForgetTheCommand) {
    // With nobody logged in, both commands push the login screen instead of their detail screens.
    for (const char* cmd : {"http://video|5521", "http://news|8810"}) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(route(banner(cmd))->className(), "YVLoginViewController");
    }
    // A video command with no id pushes nothing, not even the login screen.
    EXPECT_EQ(route(banner("http://video|")), banners);
}

TEST_F(InAppCommandRoutingTest, AnEmptyOrMissingCommandDoesNothing) {
    // Three bodies are tried: an empty cmd with a login link, a body with no cmd key, and a null
    // Value. All leave banners on top, so a linkUrl on its own never routes.
    EXPECT_EQ(route(banner("", "", "http://login")), banners);
    EXPECT_EQ(route(fnd::Value(fnd::Dictionary{{"linkUrl", "http://login"}})), banners);
    EXPECT_EQ(route(fnd::Value()), banners);
}

TEST_F(InAppCommandRoutingTest, AnOnlineMockCommandOpensTheMocksDetails) {
    // The screen appears only after the onlineExam/info reply, so runUntil waits for it. The id
    // after the bar is sent as the number 41020 and reaches the details model as
    // questionSubjectId.
    route(banner("http://onlie_exam_info|41020"));
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXOnlineMockDetailsViewController>(top()); }));
    EXPECT_EQ(lastRequest("onlineExam/info")["data"]["subjectInfoId"], fnd::Value(41020));
    auto details = std::dynamic_pointer_cast<QXOnlineMockDetailsViewController>(top());
    ASSERT_TRUE(details->mOnlineMockModel);
    EXPECT_EQ(details->mOnlineMockModel->questionSubjectId, 41020);
    EXPECT_TRUE(shows("2027国考行测全真模考（第三期）"));
    // The loading box must be gone once the details are shown.
    EXPECT_FALSE(loadingBoxShown());
}

TEST_F(InAppCommandRoutingTest, AShortOnlineMockCommandIsIgnoredNotReadPastItsEnd) {
    // Three commands have no id: the bare prefix, an empty id after the bar, and "_" in place of
    // the bar. None of them pushes anything, and after the main queue drains no onlineExam/info
    // request was made.
    for (const char* cmd : {"http://onlie_exam_info", "http://onlie_exam_info|", "http://onlie_exam_info_"}) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(route(banner(cmd)), banners);
    }
    drainMainQueue();
    EXPECT_EQ(requestCount("onlineExam/info"), 0u);
}

TEST_F(InAppCommandRoutingTest, ASignedUpLiveCourseOpensItsLessonsAnotherItsPage) {
    logIn();
    // With the sample server's answers, course 301 opens its lesson list and course 302 opens a
    // web page. Both open only after the api/liveCourse/info reply, hence the runUntil.
    route(banner("http://live_personal_lessons|301"));
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXLive_LessonListViewController>(top()); }));
    EXPECT_EQ(lastRequest("api/liveCourse/info")["data"]["courseId"], fnd::Value(301));
    auto lessons = std::dynamic_pointer_cast<QXLive_LessonListViewController>(top());
    // The list holds the course id as the string "301", while the request sent the number 301.
    EXPECT_EQ(lessons->courseId, "301");
    EXPECT_EQ(lessons->title, "行测数量关系系统精讲班");

    route(banner("http://live_personal_lessons|302"));
    ASSERT_TRUE(runUntil([&] { return fnd::isKindOf<QXWebViewController>(top()); }));
    auto page = std::dynamic_pointer_cast<QXWebViewController>(top());
    EXPECT_EQ(page->startTitle, "直播课");
    EXPECT_EQ(page->courseTitle, "申论大作文高分突破直播课");
    // The page address carries the course id as courseId_=302, and the page's titles come from the
    // course reply.
    EXPECT_EQ(page->startURL, "https://www.example.cn/liveCourse/info?courseId_=302");
}

TEST_F(InAppCommandRoutingTest, ALiveCourseAnsweredAfterTheSessionEndedOpensNothing) {
    struct Row {
        const char* name;
        // The first row only logs out; the second logs another account in after the logout, before
        // the held reply is released.
        const char* nextAccount;  // "" = nobody logs in
    } rows[] = {{"退出登录", ""}, {"退出登录, then another account logs in", "newcomer"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        // One more than the requests so far. If 4 requests were made before this row, the wait
        // ends at 5, so the second row waits for its own request and not the first row's.
        const std::size_t asked = requestCount("api/liveCourse/info") + 1;
        // The next api/liveCourse/info reply is held until releaseHeld, so the logout happens
        // while the request is still open.
        qd::test::holdNextReplies(server(), "api/liveCourse/info", {SampleReply::slow(0)});
        route(banner("http://live_personal_lessons|301"));
        ASSERT_TRUE(serverReaches([&] { return requestCount("api/liveCourse/info") == asked; }));
        logOut();
        if (*row.nextAccount) logIn(row.nextAccount);
        driver.step(1);
        const auto shown = top();
        // The login screen on top after the logout is the screen that must stay there once the
        // late reply arrives.
        ASSERT_TRUE(fnd::isKindOf<YVLoginViewController>(shown));

        // Exactly one reply, the one held for this row, is let go.
        EXPECT_EQ(qd::test::releaseHeld(server(), "api/liveCourse/info"), 1);
        // Network idle, a drained main queue and one more step give a push made from the late
        // reply the chance to show before top is compared.
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_TRUE(top() == shown) << top()->className() << " was pushed over the login screen";
        // No lessons request may follow the late course reply either.
        EXPECT_EQ(requestCount("livePersonal/lessons"), 0u);
    }
}

// With no logIn, course 999 (unknown to the sample server) is tried first. Then 301 is tried with
// the server down; it is sent with send so the stack left by route stays as it is.
TEST_F(InAppCommandRoutingTest, AnUnknownOrUnreachableLiveCourseOpensNothing) {
    route(banner("http://live_personal_lessons|999"));
    ASSERT_TRUE(runUntil([&] { return requestCount("api/liveCourse/info") == 1; }));
    // serverDown applies only to the next api/liveCourse/info request, so the 301 request is the
    // one that fails.
    server().setNextReply("api/liveCourse/info", serverDown());
    send(banner("http://live_personal_lessons|301"));
    ASSERT_TRUE(runUntil([&] { return requestCount("api/liveCourse/info") == 2; }));
    drainMainQueue();
    driver.step(1);
    // After both requests ended, and the queue drained, banners is still on top.
    EXPECT_EQ(top(), banners);
}

}  // namespace
