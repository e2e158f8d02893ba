// The course list and my courses against the sample server's catalogue:
// the footer by the number of courses listed (19, 20, and after an empty
// page), the cards as they read, a bought course opening its lessons, and a
// course not bought opening its sales page with a one-time credential (the
// password from the credential store, the address percent-encoded, one
// request at a time); across login sessions, the 直播课 tab reading again
// after the next login with no wait of the last session left, and my
// courses reading again once a login over them gives way.
#include <gtest/gtest.h>

#include "core/InAppWebPage.h"
#include "home/QXWebViewController.h"
#include "live/QXLive_LessonListViewController.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "live/QXLive_MyLessonCell.h"
#include "live/QXLive_RootCell.h"
#include "live/QXLive_RootController.h"
#include "tests/live/LiveScreenTest.h"
#include "tests/live/LiveSessionTest.h"
#include "tests/support/FailedReplies.h"

namespace {

using qd::test::SampleReply;

class LiveCourseListTest : public qd::test::LiveScreenTest {
protected:
    std::shared_ptr<QXLive_RootController> showCourses() {
        auto screen = QXLive_RootController::newThis<QXLive_RootController>();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        push(screen);
        EXPECT_TRUE(settled());
        return screen;
    }
    void pullFooter(const std::shared_ptr<QXLive_RootController>& screen) {
        auto footer = screen->courses->footer();
        ASSERT_TRUE(footer && !footer->isHidden());
        footer->beginRefreshing();
        ASSERT_TRUE(settled());
    }
    template <class Cell>
    static std::shared_ptr<Cell> card(const ui::TableViewPtr& table, long section) {
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Top, false);
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
    }
    fnd::Value lastPageAsked() { return server().requests("api/liveCourse/list").array().back()["data"]["page"]; }
};

TEST_F(LiveCourseListTest, TheFooterFollowsTheNumberOfCoursesListed) {
    logIn();
    auto screen = showCourses();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->models().size(), 20u);
    EXPECT_FALSE(screen->courses->footer()->isHidden());
    pullFooter(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(2));
    EXPECT_EQ(screen->models().size(), 23u);
    pullFooter(screen);  // an empty page: only the page received moves on
    EXPECT_EQ(screen->models().size(), 23u);
    EXPECT_EQ(screen->courses->currentPage(), 2u);
    EXPECT_FALSE(screen->courses->footer()->isHidden());

    fnd::Array nineteen;
    for (int i = 0; i < 19; ++i) nineteen.push_back(fnd::Dictionary{{"id", 900 + i}, {"courseTitle", "公考直播"}});
    server().setNextReply(
        "api/liveCourse/list",
        SampleReply::withBody(
            fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Dictionary{{"liveCourseList", fnd::Value(nineteen)}}}}));
    screen->courses->header()->beginRefreshing();
    ASSERT_TRUE(settled());
    EXPECT_EQ(screen->models().size(), 19u);
    EXPECT_TRUE(screen->courses->footer()->isHidden());
}

// A first page that does not come says why in the list's place (the
// server's text, else "网络不给力啊!"), never an empty page; "重新加载"
// asks again. A refresh that fails with courses listed keeps them.
TEST_F(LiveCourseListTest, AFailedFirstPageSaysWhyAndTriesAgain) {
    logIn();
    const auto cases = qd::test::failedReplies(
        "网络不给力啊!", {fnd::Value("直播课"), fnd::Value(fnd::Dictionary{{"liveCourseList", 20}})});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReply("api/liveCourse/list", c.reply);
        auto screen = showCourses();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->models().empty());
        EXPECT_TRUE(showsText(c.shown));
        ASSERT_TRUE(showsText("重新加载"));
        ASSERT_TRUE(driver.tapText("重新加载"));
        ASSERT_TRUE(settled());
        EXPECT_EQ(screen->models().size(), 20u);
        EXPECT_FALSE(showsText("重新加载"));

        server().setNextReply("api/liveCourse/list", c.reply);
        screen->courses->header()->beginRefreshing();
        ASSERT_TRUE(settled());
        EXPECT_EQ(screen->models().size(), 20u) << "the courses stay";
        EXPECT_TRUE(hudShows(screen->view(), c.shown));
        EXPECT_FALSE(showsText("重新加载"));
        navigation->popViewControllerAnimated(false);
        driver.step(3);
    }
}

TEST_F(LiveCourseListTest, CardsReadAsTheCatalogue) {
    logIn();
    auto screen = showCourses();
    ASSERT_TRUE(screen);
    auto table = screen->tableView();
    auto bought = card<QXLive_RootCell>(table, 0);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->titleLabel.lock()->text(), "行测数量关系系统精讲班");
    EXPECT_EQ(bought->priceLabel.lock()->text(), "已报名");
    EXPECT_EQ(bought->priceLabel.lock()->textColor(), ui::Color::rgb255(139, 139, 139));
    EXPECT_TRUE(bought->priceTypeLabel.lock()->isHidden());
    EXPECT_EQ(bought->iconTitleViews[1].lock()->text(), "欧阳晓明..");

    auto free = card<QXLive_RootCell>(table, 2);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->priceLabel.lock()->text(), "免费");
    EXPECT_EQ(free->detailStatusLabel.lock()->text(), "限招30人，已报名3人");
    EXPECT_EQ(free->detailTitleLabel.lock()->text(), "2026-12-18 - 2026-12-28 (6课时)");

    auto paid = card<QXLive_RootCell>(table, 1);  // reused cards keep nothing of the course before
    EXPECT_EQ(paid->priceLabel.lock()->text(), "99.00");
    EXPECT_EQ(paid->priceLabel.lock()->textColor(), ui::Color::rgb255(255, 121, 41));
    EXPECT_FALSE(paid->priceTypeLabel.lock()->isHidden());
    EXPECT_FALSE(paid->iconImageViews[0].lock()->isHidden());
    EXPECT_TRUE(paid->iconImageViews[1].lock()->isHidden());
}

TEST_F(LiveCourseListTest, ABoughtCourseOpensItsLessonsAndTheBarButtonMyCourses) {
    logIn();
    auto screen = showCourses();
    ASSERT_TRUE(screen);
    screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, 0));
    driver.step(1);
    auto lessons = std::dynamic_pointer_cast<QXLive_LessonListViewController>(navigation->topViewController());
    ASSERT_TRUE(lessons);
    EXPECT_EQ(lessons->courseId, "301");
    EXPECT_EQ(requestCount("credentials/generate"), 0u);
    ASSERT_TRUE(settled());
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(settled());

    ASSERT_TRUE(driver.tapIdentifier("myCourseButton"));
    ASSERT_TRUE(settled());
    auto mine = std::dynamic_pointer_cast<QXLive_MyCourseListViewController>(navigation->topViewController());
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->models().size(), 3u);
    EXPECT_TRUE(mine->courses->footer()->isHidden());
    auto running = card<QXLive_MyLessonCell>(mine->tableView(), 0);
    ASSERT_TRUE(running && running->lessonState.lock()->image());
    EXPECT_EQ(running->detailStatusLabel.lock()->text(), "限招200人，已报名126人");
}

TEST_F(LiveCourseListTest, ACourseNotBoughtOpensItsSalesPageWithAOneTimeCredential) {
    logIn();
    auto screen = showCourses();
    ASSERT_TRUE(screen);
    server().setNextReply("credentials/generate", SampleReply::slow(0.5));
    screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, 1));
    screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(requestCount("credentials/generate"), 1u) << "a second tap waits for the first request";
    EXPECT_EQ(server().requests("credentials/generate").at(0)["data"],
              fnd::json::parse(R"({"account":"13800138000","password":"123456","platform":"2"})"));
    EXPECT_TRUE(fnd::UserDefaults::standard().objectForKey("PassWord").isNil()) << "no password in the defaults";

    auto page = std::dynamic_pointer_cast<QXWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->startTitle, "直播课");
    EXPECT_EQ(page->courseTitle, "申论大作文高分突破直播课");
    const std::string prefix =
        "http://127.0.0.1:" + std::to_string(server().port()) + "/liveCourse/info?courseId_=302&_credentials_to_log=";
    ASSERT_EQ(page->startURL.rfind(prefix, 0), 0u) << page->startURL;
    EXPECT_EQ(page->startURL.substr(page->startURL.size() - 9), "%2B%2F%3D") << "the credential's +/= percent-encoded";
    EXPECT_FALSE(page->fd_prefersNavigationBarHidden);
}

TEST_F(LiveCourseListTest, WithoutAPasswordLoginTheServerGivesNoCredential) {
    auto screen = showCourses();
    ASSERT_TRUE(screen);
    screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(server().requests("credentials/generate").at(0)["data"], fnd::json::parse(R"({"platform":"2"})"));
    EXPECT_TRUE(hudShows(screen->view(), "用户登录状态有问题"));
    EXPECT_EQ(navigation->topViewController(), screen);
}

class LiveCoursesSessionTest : public qd::test::LiveSessionTest {};

// The 直播课 tab lives on into the next session: after 退出登录 the stack is
// [tab shell, login], and after the next login the tab shows again. Its
// reading and a credentials request of the last session, out as it ended,
// end their waits whenever they are answered (before the next login or
// after its reading went) and say nothing; the tab reads the courses
// again for the new session, and a course not bought asks again.
TEST_F(LiveCoursesSessionTest, TheLiveTabReadsAgainAfterTheNextLoginAndKeepsNoWaitOfTheLastSession) {
    const struct {
        const char* name;
        bool answeredBeforeTheNextLogin;
    } rows[] = {{"answered while logged out", true}, {"answered after the next session's reading went", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto live = showLiveTab();
        ASSERT_TRUE(live);
        ASSERT_TRUE(settled());
        ASSERT_EQ(live->models().size(), 20u);
        const std::size_t read = requestCount("api/liveCourse/list");
        const std::size_t asked = requestCount("credentials/generate");
        qd::test::holdNextReplies(server(), "api/liveCourse/list", {SampleReply::slow(0)});
        qd::test::holdNextReplies(server(), "credentials/generate", {SampleReply::slow(0)});
        live->courses->header()->beginRefreshing();
        live->tableView_didSelectRowAtIndexPath(live->tableView(), ui::IndexPath::forRow(0, 1));  // not bought
        ASSERT_TRUE(serverReaches([&] {
            return requestCount("api/liveCourse/list") == read + 1 && requestCount("credentials/generate") == asked + 1;
        }));
        ASSERT_TRUE(live->credentialsInFlight);

        logOut();
        driver.step(1);
        ASSERT_EQ(navigation()->viewControllers().size(), 2u);
        ASSERT_TRUE(std::dynamic_pointer_cast<YVLoginViewController>(top()));
        if (row.answeredBeforeTheNextLogin) {
            release({"api/liveCourse/list", "credentials/generate"});
        }
        logInAndLeaveTheLogin();
        ASSERT_EQ(top(), shell());
        ASSERT_TRUE(serverReaches([&] { return requestCount("api/liveCourse/list") == read + 2; }))
            << "the tab reads again for the new session";
        if (!row.answeredBeforeTheNextLogin) {
            release({"api/liveCourse/list", "credentials/generate"});
        }
        ASSERT_TRUE(settled());
        EXPECT_EQ(live->models().size(), 20u);
        EXPECT_FALSE(live->courses->header()->isRefreshing());
        EXPECT_FALSE(live->courses->isLoading());
        EXPECT_FALSE(live->credentialsInFlight) << "the last session's credentials request still waits";
        EXPECT_FALSE(showsHudText(live->view()));
        EXPECT_FALSE(showsText("重新加载"));
        EXPECT_EQ(top(), shell()) << "no sales page of the last session";

        live->tableView_didSelectRowAtIndexPath(live->tableView(), ui::IndexPath::forRow(0, 1));
        ASSERT_TRUE(settled());
        EXPECT_EQ(requestCount("credentials/generate"), asked + 2) << "a course not bought asks again";
        while (top() != shell()) (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// My courses read once when they load; kept under the login that 重新登录
// opens, their reading out as the account logs in again, they read again
// once the login gives way, and the ended session's answer says nothing.
TEST_F(LiveCoursesSessionTest, MyCoursesReadAgainOnceALoginOverThemGivesWay) {
    auto mine = QXLive_MyCourseListViewController::newThis<QXLive_MyCourseListViewController>();
    ASSERT_TRUE(mine);
    const std::size_t read = requestCount("livePersonal/myCourse/list");
    qd::test::holdNextReplies(server(), "livePersonal/myCourse/list", {SampleReply::slow(0)});
    push(mine);
    ASSERT_TRUE(serverReaches([&] { return requestCount("livePersonal/myCourse/list") == read + 1; }));

    logInAgainOver();
    release({"livePersonal/myCourse/list"});
    EXPECT_TRUE(mine->models().empty());
    EXPECT_EQ(requestCount("livePersonal/myCourse/list"), read + 1) << "nothing is read under the login";

    (void)navigation()->popViewControllerAnimated(false);
    ASSERT_EQ(top(), mine);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("livePersonal/myCourse/list"), read + 2) << "the new session reads my courses";
    EXPECT_EQ(mine->models().size(), 3u);
    EXPECT_FALSE(mine->courses->header()->isRefreshing());
    EXPECT_FALSE(showsHudText(mine->view()));
    EXPECT_FALSE(showsText("重新加载"));
}

}  // namespace
