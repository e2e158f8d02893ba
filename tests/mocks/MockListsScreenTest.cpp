// The mock main screen against the sample server: three pages reloaded from
// their first server page each time it shows, tabs and swipes selecting a
// page with its page views, load-more to the end of a list and a reload
// from the top, the empty state, replies without rows keeping the rows,
// the rows' texts, taps handed to the mock mediator, and the reload of the
// online mocks after a paid sign-up, which a listing sent before it cannot undo.
#include <gtest/gtest.h>

#include "core/EasyMediator.h"
#include "core/QXSystemPayProxy.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXMocksPayMediator.h"
#include "mocks/lists/QXMocksListViewCell.h"
#include "mocks/lists/QXOnlineMockListViewCell.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Screen.h"
#include "shell/YVKongView.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/support/FailedReplies.h"
#include "tests/support/HeldReplies.h"

namespace {

// A notification as it was heard.
struct Posted {
    std::string name;
    fnd::Value body;
};

using qd::test::SampleReply;
using Screen = QXMocksMainTabViewController;

class MockListsScreenTest : public qd::test::MockServerTest {
protected:
    // The screen pushed over the first screen, once its three pages have answered.
    std::shared_ptr<Screen> open() {
        auto screen = std::make_shared<Screen>();
        navigation()->pushViewController(screen, true);
        EXPECT_TRUE(runUntil([&] { return allLoaded(*screen); }));
        return screen;
    }
    static bool allLoaded(const Screen& screen) {
        for (const auto& list : screen._mpListView)
            if (!list || list->header()->isRefreshing()) return false;
        return true;
    }
    static std::size_t rows(const Screen& screen, int page) { return screen._mpListView[page]->rows().size(); }
    static std::vector<std::string> pageViews() {
        std::vector<std::string> seen;
        for (const auto& call : services::AnalyticsService::shared().calls()) {
            if (call.name == "beginLogPageView") seen.push_back("begin " + call.arguments["page"].stringValue());
            if (call.name == "endLogPageView") seen.push_back("end " + call.arguments["page"].stringValue());
        }
        services::AnalyticsService::shared().reset();
        return seen;
    }
    template <class Cell>
    std::shared_ptr<Cell> cell(const Screen& screen, int page, long row) {
        return std::dynamic_pointer_cast<Cell>(screen._mpListView[page]->cellForRowAtIndexPath({row, 0}));
    }
};

TEST_F(MockListsScreenTest, OnATallerScreenEachListFillsItsPageDownToTheScreensFoot) {
    struct Restore {
        ~Restore() { ui::Screen::mainScreen().reset(); }
    } restore;
    ui::Screen::mainScreen().setSize({320, 667});
    delegate->window->setFrame(ui::Screen::mainScreen().bounds());
    logIn();
    auto screen = open();
    driver.step(1);
    auto pages = screen->_mpTabScrollView.lock();
    ASSERT_TRUE(pages);
    // Below the navigation bar (64) and the tabs (38).
    EXPECT_EQ(pages->bounds().height(), 667 - 64 - 38);
    for (int page = 0; page < 3; ++page) {
        const ui::Rect frame = screen->_mpListView[page]->frame();
        EXPECT_EQ(frame, (ui::Rect{page * 320.0, 0, 320, 667 - 64 - 38})) << page;
    }
    // The first list's last rows and its load-more footer come up to the screen's foot, not below it.
    auto list = screen->_mpListView[0];
    EXPECT_EQ(list->convertRectToView(list->bounds(), nullptr).maxY(), 667);
}

TEST_F(MockListsScreenTest, ShowsThreePagesOfTheirKindWithTheRowsTexts) {
    logIn();
    auto screen = open();
    EXPECT_EQ(screen->title, "模拟考试");
    EXPECT_EQ(lists()->presentVC(), screen);
    for (int page = 0; page < 3; ++page) EXPECT_EQ(rows(*screen, page), 10u) << page;
    EXPECT_EQ(lastRequest("onlineExam/list")["data"]["page"].integerValue(), 1);

    auto paper = cell<QXMocksListViewCell>(*screen, 0, 0);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->nameLabel.lock()->text(), "2025年国家公务员录用考试《行测》真题（副省级）");
    EXPECT_NE(paper->zuihaochengji.lock()->text().find("分"), std::string::npos);
    EXPECT_TRUE(paper->_mpFlagLabel.lock()->isHidden());

    // Row 5 of the online mocks is the quiz the demo account signed up for, open now.
    screen->_mpListView[2]->scrollToRowAtIndexPath({5, 0}, ui::TableViewScrollPosition::Top, false);
    driver.step(1);
    auto quiz = cell<QXOnlineMockListViewCell>(*screen, 2, 5);
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->_mpTitleLabel.lock()->text(), "随堂小测·行测五大模块速练（5分钟）");
    EXPECT_EQ(quiz->_mpUserStatusLabel.lock()->text(), "进入考场");
    EXPECT_EQ(quiz->_mpUserStatusLabel.lock()->textColor(), QXOnlineMockViewModel::kGreenColor);
    EXPECT_FALSE(quiz->_mpExamStatusLabel.lock()->isHidden());
    screen->_mpListView[2]->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
    driver.step(1);
    auto notOpen = cell<QXOnlineMockListViewCell>(*screen, 2, 0);
    ASSERT_TRUE(notOpen);
    EXPECT_EQ(notOpen->_mpUserStatusLabel.lock()->text(), "立即报名");
    EXPECT_TRUE(notOpen->_mpExamStatusLabel.lock()->isHidden());
    // The time label is as wide as its text.
    auto time = notOpen->_mpTimeLabel.lock();
    EXPECT_LT(time->frame().width(), QXOnlineMockListViewCell::kTimeLabelMostWidth + 1);
    EXPECT_GT(time->frame().width(), 20);
}

TEST_F(MockListsScreenTest, TabsAndSwipesSelectAPageAndEndThePageLeftBeforeBeginningTheOneShown) {
    logIn();
    auto screen = open();
    auto pages = screen->_mpTabScrollView.lock();
    ASSERT_TRUE(pages);
    const double width = pages->bounds().width();
    EXPECT_EQ(pageViews(), (std::vector<std::string>{"begin Paper_List"}));

    ASSERT_TRUE(driver.tapIdentifier("mocksTabMocks"));
    driver.step(1);
    EXPECT_EQ(screen->mIndex, 1);
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, width);
    EXPECT_EQ(pageViews(), (std::vector<std::string>{"end Paper_List", "begin SimulationPaper_List"}));

    ASSERT_TRUE(driver.tapIdentifier("mocksTabOnline"));
    driver.step(1);
    EXPECT_EQ(screen->mIndex, 2);
    EXPECT_EQ(pageViews(), (std::vector<std::string>{"end SimulationPaper_List", "begin SimulationPaper_List"}));

    ASSERT_TRUE(driver.tapIdentifier("mocksTabOnline"));
    driver.step(1);
    EXPECT_TRUE(pageViews().empty()) << "the page on show again is no new view";

    // A swipe back to page 1, then a short one that springs back.
    ASSERT_TRUE(driver.drag({30, 300}, {290, 300}, 12, 0.03));
    driver.step(2);
    EXPECT_EQ(screen->mIndex, 1);
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, width);
    EXPECT_EQ(pageViews(), (std::vector<std::string>{"end SimulationPaper_List", "begin SimulationPaper_List"}));
    ASSERT_TRUE(driver.drag({160, 300}, {180, 300}, 4, 0.05));
    driver.step(2);
    EXPECT_EQ(screen->mIndex, 1);
    EXPECT_TRUE(pageViews().empty());

    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return top() == firstScreen(); }));
    EXPECT_EQ(pageViews(), (std::vector<std::string>{"end SimulationPaper_List"}));
}

TEST_F(MockListsScreenTest, LoadMoreGoesToTheEndOfTheListAndAReturnReloadsEveryPageFromTheTop) {
    logIn();
    auto screen = open();
    auto online = screen->_mpListView[2];
    for (std::size_t expected : {20u, 24u}) {
        online->footer()->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return !online->footer()->isRefreshing(); }));
        EXPECT_EQ(online->rows().size(), expected);
    }
    EXPECT_EQ(online->footer()->state(), ui::RefreshState::NoMoreData) << "a page of four ends the list";
    const std::size_t asked = requestCount("onlineExam/list");
    online->footer()->beginRefreshing();
    driver.step(1);
    // A request sent in that step reaches the server's record once answered.
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("onlineExam/list"), asked) << "nothing is sent past the end";
    EXPECT_EQ(online->rows().size(), 24u);

    // Pulled down: the first page again, and load-more offered again.
    online->header()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !online->header()->isRefreshing(); }));
    EXPECT_EQ(online->rows().size(), 10u);
    EXPECT_NE(online->footer()->state(), ui::RefreshState::NoMoreData);

    // Back from a screen pushed over it, all three pages reload from page 1.
    online->footer()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !online->footer()->isRefreshing(); }));
    const std::size_t paperLists = requestCount("subject/list");
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil(
        [&] { return top() == screen && requestCount("subject/list") == paperLists + 2 && allLoaded(*screen); }));
    EXPECT_EQ(lastRequest("onlineExam/list")["data"]["page"].integerValue(), 1);
    EXPECT_EQ(online->rows().size(), 10u);
}

// Against a server that refuses every next page, the footer that loads by
// itself asks the past papers' page 2 once: the rows stay, the footer says
// the list is at its end, and drags that show the end again ask nothing
// until the candidate pulls the list down.
TEST_F(MockListsScreenTest, ARefusedNextPageIsAskedOnceUntilThePull) {
    logIn();
    auto screen = open();
    driver.step(1);
    auto past = screen->_mpListView[0];
    ASSERT_EQ(rows(*screen, 0), 10u);
    server().setNextReplies("subject/list", qd::test::refusals(20));
    const std::size_t asked = requestCount("subject/list");
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        const double end = past->contentSize().height - past->bounds().height();
        past->setContentOffset({0, end - 20});
        past->layoutIfNeeded();
        driver.dragAndRest({160, 450}, {160, 150}, 10, 0.016, 0.2);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        driver.step(2);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(requestCount("subject/list"), asked + 1);
        EXPECT_EQ(lastRequest("subject/list")["data"]["page"].integerValue(), 2);
    }
    EXPECT_EQ(rows(*screen, 0), 10u);
    EXPECT_EQ(past->footer()->state(), ui::RefreshState::NoMoreData);

    past->header()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !past->header()->isRefreshing() && networkIdle(); }));
    EXPECT_EQ(requestCount("subject/list"), asked + 2) << "the pull asks page 1";
    EXPECT_EQ(rows(*screen, 0), 10u);
}

TEST_F(MockListsScreenTest, AnEmptyPageShowsTheEmptyStateAndRepliesWithoutRowsKeepTheRows) {
    logIn();
    server().setNextReply(
        "subject/list",
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Array{}}})));
    auto screen = open();
    auto past = screen->_mpListView[0];
    EXPECT_TRUE(past->rows().empty());
    EXPECT_EQ(past->numberOfRowsInSection(0), 1);
    EXPECT_DOUBLE_EQ(past->rectForRowAtIndexPath({0, 0}).height(), past->bounds().height());
    auto empty = std::dynamic_pointer_cast<YVKongView>(past->viewWithTag(QXMocksListView::kEmptyViewTag));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->label.lock()->text(), "抱歉！该功能暂未开放,敬请期待!");

    // Rows arrive: the empty state goes. Then an empty reply and a failure keep them.
    past->header()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !past->header()->isRefreshing(); }));
    EXPECT_EQ(past->rows().size(), 10u);
    EXPECT_TRUE(empty->isHidden());
    server().setNextReplies(
        "subject/list",
        {SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Array{}}})),
         SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "9999"}, {"respDesc", "系统繁忙"}}))});
    for (int reload = 0; reload < 2; ++reload) {
        past->header()->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return !past->header()->isRefreshing(); }));
        EXPECT_EQ(past->rows().size(), 10u) << reload;
        EXPECT_TRUE(empty->isHidden());
    }
}

// An online-mock list that does not come says why in its place (the
// server's text, else "请求数据失败!"), never "暂未开放"; "重新加载" asks again.
TEST_F(MockListsScreenTest, AFailedOnlineMockListSaysWhyAndTriesAgain) {
    logIn();
    const auto cases = qd::test::failedReplies("请求数据失败!", {fnd::Value("模考")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReply("onlineExam/list", c.reply);
        auto screen = open();
        auto online = screen->_mpListView[2];
        EXPECT_TRUE(online->rows().empty());
        online->reloadData();
        online->layoutIfNeeded();
        auto note = std::dynamic_pointer_cast<YVKongView>(online->viewWithTag(QXMocksListView::kEmptyViewTag));
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->isHidden());
        EXPECT_EQ(note->label.lock()->text(), c.shown);
        ASSERT_TRUE(note->showsFailure());
        note->retryButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        ASSERT_TRUE(runUntil([&] { return !online->header()->isRefreshing() && !online->rows().empty(); }));
        online->layoutIfNeeded();
        EXPECT_TRUE(note->isHidden());
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(MockListsScreenTest, ATappedRowGoesToTheMockMediatorAsItsPageSays) {
    logIn();
    auto screen = open();
    std::vector<Posted> posted;
    auto recorder = std::make_shared<EasyMediator>();
    recorder->startUpListen(
        [&](const mvc::Notification& n) {
            posted.push_back({n.name(), n.body()});
        },
        {kPushExamOrNextVcNotification, kListViewCellTouchEventNOtificatio});
    WQClient::getInstance()->removeMediator("QXMocksMediator");
    struct Case {
        int page;
        const char* name;
        const char* moduleId;
    } cases[] = {{0, kPushExamOrNextVcNotification, "3"},
                 {1, kPushExamOrNextVcNotification, "4"},
                 {2, kListViewCellTouchEventNOtificatio, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        posted.clear();
        auto list = screen->_mpListView[c.page];
        list->tableView_didSelectRowAtIndexPath(list, {1, 0});
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.name);
        const fnd::Value& body = posted[0].body;
        if (c.page == 2) {
            EXPECT_EQ(body.objectAs<QXOnlineMockModel>(), list->rows()[1].objectAs<QXOnlineMockModel>());
            continue;
        }
        auto paper = list->rows()[1].objectAs<YVKaoshi>();
        EXPECT_EQ(body["moduleId"], fnd::Value(c.moduleId));
        EXPECT_EQ(body["subjectId"], paper->questionSubjectId);
        EXPECT_EQ(body["questionSubjectTitle"], paper->questionSubjectTitle);
        EXPECT_EQ(body["doTime"], paper->doTime);
    }
    recorder->shutDown();
}

TEST_F(MockListsScreenTest, APaidSignUpReloadsTheOnlineMocksEvenUnderAnotherScreen) {
    logIn();
    auto screen = open();
    auto online = screen->_mpListView[2];
    online->footer()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !online->footer()->isRefreshing(); }));
    ASSERT_EQ(online->rows().size(), 20u);
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    const std::size_t asked = requestCount("onlineExam/list");
    // Only the screen's own listener is under test: the pay mediator's way
    // back to this screen after a failure (which shows it again) steps aside.
    WQClient::getInstance()->removeMediator("QXMocksPayMediator");

    WQClient::getInstance()->sendNotification(kPayOrderFailureNotification, fnd::Value("13800138000"));
    driver.step(1);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("onlineExam/list"), asked) << "a failed payment changes nothing";
    WQClient::getInstance()->sendNotification(kPayOrderSuccessNotification, fnd::Value("13800138000"));
    ASSERT_TRUE(
        runUntil([&] { return requestCount("onlineExam/list") == asked + 1 && !online->header()->isRefreshing(); }));
    EXPECT_EQ(lastRequest("onlineExam/list")["data"]["page"].integerValue(), 1);
    EXPECT_EQ(online->rows().size(), 10u);
}

// A listing sent before a sign-up was answered, landing after it, would
// offer the mock for sign-up again: the listing that follows the sign-up
// goes at once, though the pulled one is still on its way, and the late one
// is dropped. The free mock (row 1) is signed up through the pay mediator,
// on a screen over the list, as its form does.
TEST_F(MockListsScreenTest, AListingSentBeforeASignUpWasAnsweredLeavesTheMockSignedUp) {
    logIn();
    WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<QXSystemPayProxy>("QXSystemPayProxy"));
    auto screen = open();
    auto online = screen->_mpListView[2];
    // What row 1 says, as its cell shows it.
    auto statusOfRow1 = [&] {
        auto shown = online->rows().size() > 1 ? online->rows()[1].objectAs<QXOnlineMockModel>() : nullptr;
        return shown ? QXOnlineMockViewModel::initWithModel(shown)->userStatusText : std::string();
    };
    auto mock = online->rows().at(1).objectAs<QXOnlineMockModel>();
    ASSERT_TRUE(mock);
    ASSERT_EQ(mock->id_, 2027009) << "the free mock the demo account has not signed up for";
    ASSERT_EQ(statusOfRow1(), "立即报名");

    const std::size_t asked = requestCount("onlineExam/list");
    qd::test::holdNextReplies(server(), "onlineExam/list", {SampleReply::slow(0)});
    online->header()->beginRefreshing();
    ASSERT_TRUE(serverReaches([&] { return requestCount("onlineExam/list") == asked + 1; }));
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    auto pay = WQClient::getInstance()->retrieveMediatorAs<QXMocksPayMediator>("QXMocksPayMediator");
    ASSERT_TRUE(pay);
    WQClient::getInstance()->sendNotification(
        kGotoMocksPayNotification, QXMocksOrderRequest::body("13800138000", QXMocksOrderRequest::Free, mock));
    ASSERT_TRUE(runUntil([&] { return !pay->orderOnItsWay(mock->id_); }));
    ASSERT_EQ(requestCount("order/free"), 1u);

    ASSERT_EQ(qd::test::releaseHeld(server(), "onlineExam/list"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle() && !online->header()->isRefreshing(); }));
    EXPECT_EQ(statusOfRow1(), "已报名,等待考试") << "the listing sent before the sign-up is dropped";
    EXPECT_EQ(online->rows().size(), 10u);
}

}  // namespace
