// The home screen in the launched application against the sample server:
// the cached feed shown first and then replaced by the refresh (and cached),
// a failed refresh keeping the cached feed, the header laid out by the
// banner and column counts, the login gate on every way out, the banner
// command sent without a gate, and reported plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVZiXunViewController.h"
#include "core/ServerSession.h"
#include "home/QXMain_RootViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/QXMain_Controller.h"
#include "shell/YVFirstRunGuide.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/ServerAccessTest.h"
#include "video/QXVideo_DetailViewController.h"

namespace {

constexpr const char* kCacheKey = "QX_HOME_JSON_INFO";

// Hears the banner commands the router would answer.
class CommandRecorder : public mvc::Mediator {
public:
    std::vector<fnd::Value> bodies;
    std::vector<std::string> listNotificationInterests() override {
        return {"kInterceptionRequestionCommandNotification"};
    }
    void handleNotification(const mvc::Notification& notification) override { bodies.push_back(notification.body()); }
};

// A feed of the given sizes, as the server sends it.
fnd::Value feed(int banners, int columns, int news, int videos) {
    fnd::Array kv, cols, rows, vids;
    for (int i = 0; i < banners; ++i)
        kv.push_back(fnd::Value(fnd::Dictionary{{"imagePath", "b" + std::to_string(i)},
                                                {"title", "横幅" + std::to_string(i)},
                                                {"cmd", "http://news|" + std::to_string(i)}}));
    for (int i = 0; i < columns; ++i)
        cols.push_back(fnd::Value(fnd::Dictionary{{"newsTypeId", i + 1}, {"newsName", "栏目" + std::to_string(i)}}));
    for (int i = 0; i < news; ++i)
        rows.push_back(fnd::Value(fnd::Dictionary{{"newsId", 100 + i}, {"title", "资讯" + std::to_string(i)}}));
    for (int i = 0; i < videos; ++i)
        vids.push_back(fnd::Value(fnd::Dictionary{{"videoId", 500 + i}, {"playCount", 120}}));
    return fnd::Value(fnd::Dictionary{{"baseKvUrl", ""},
                                      {"kvAdList", fnd::Value(std::move(kv))},
                                      {"recommendNewsColumnList", fnd::Value(std::move(cols))},
                                      {"recommendNewsList", fnd::Value(std::move(rows))},
                                      {"recommendShowVideoList", fnd::Value(std::move(vids))}});
}

class HomeScreenTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        YVFirstRunGuide::finish();  // the guide was seen
        defaults().setObject("tok-1", "UserLoginTokenKey");
    }

    // Launches the application; the home feed's reply waits `delay` seconds
    // when a feed is given, else the server's own feed answers.
    void launch(const fnd::Value& reply = {}, double delay = 0.3) {
        if (!reply.isNil()) {
            auto scripted = qd::test::SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", reply}}));
            scripted.delay = delay;
            server().setNextReply("index/newIndex", scripted);
        }
        delegate = std::make_shared<ui::ApplicationDelegate>();
        ui::Application::sharedApplication()->launch(delegate, {});
        advance(0.5);
    }
    void waitForRefresh() {
        ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return !home()->refreshHeader.lock()->isRefreshing(); }, 10));
        advance(0.5);
    }
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
    std::shared_ptr<ui::NavigationController> navigation() {
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    std::shared_ptr<QXMain_RootViewController> home() {
        auto shell = std::dynamic_pointer_cast<QXMain_Controller>(navigation()->viewControllers().front());
        for (const auto& child : shell->childViewControllers()) {
            if (auto screen = std::dynamic_pointer_cast<QXMain_RootViewController>(child)) return screen;
        }
        return nullptr;
    }
    long newsRows() { return home()->tableView()->numberOfRowsInSection(0); }
    std::shared_ptr<ui::ViewController> top() { return navigation()->topViewController(); }
    void backToHome() {
        (void)navigation()->popToRootViewControllerAnimated(false);
        advance(1);
    }
    // Brings the first video row into view.
    void showVideos() {
        home()->tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 2), ui::TableViewScrollPosition::Top,
                                                    false);
        advance(0.5);
    }
    bool tapIdentifier(const std::string& identifier) {
        if (identifier.starts_with("video")) showVideos();
        bool tapped = ui::Driver().tapIdentifier(identifier);
        advance(1);
        return tapped;
    }

    std::shared_ptr<ui::ApplicationDelegate> delegate;
};

TEST_F(HomeScreenTest, CachedFeedShowsFirstThenTheRefreshReplacesAndCachesIt) {
    defaults().setObject(feed(1, 1, 1, 0), kCacheKey);
    // Held back long enough that a slow start still sees the cached feed first.
    launch(feed(3, 4, 4, 5), 3);
    ASSERT_TRUE(home());
    EXPECT_EQ(newsRows(), 1);  // the cached feed, under the running refresh
    EXPECT_TRUE(home()->refreshHeader.lock()->isRefreshing());
    EXPECT_EQ(home()->headerView->frame().height(), QXMain_RootViewController::kHeaderHeightWithBanners);

    waitForRefresh();
    EXPECT_EQ(newsRows(), 4);
    EXPECT_EQ(home()->tableView()->numberOfRowsInSection(2), 3);  // 5 videos: (1), (2, 3), (4, 5)
    auto cached = defaults().objectForKey(kCacheKey);
    EXPECT_EQ(cached["recommendNewsList"].array().size(), 4u);
    EXPECT_EQ(server().requests("index/newIndex").array().size(), 1u);
}

TEST_F(HomeScreenTest, FailedRefreshKeepsTheCachedFeedAndSaysWhy) {
    defaults().setObject(feed(1, 1, 2, 0), kCacheKey);
    qd::test::SampleReply refused;
    refused.status = 500;
    refused.raw = "down";
    server().setNextReply("index/newIndex", refused);
    launch();
    waitForRefresh();
    EXPECT_EQ(newsRows(), 2);
    EXPECT_EQ(defaults().objectForKey(kCacheKey)["recommendNewsList"].array().size(), 2u);
    EXPECT_FALSE(ui::Driver().visibleTexts().empty());
}

// An accepted reply whose "data" is no feed (missing, a text, a list, or
// with a list entry of another kind): the feed on screen and the one kept
// for an offline start stay, and the candidate is told the refresh failed.
struct ReplyWithoutAFeed {
    const char* name;
    const char* body;
};

void PrintTo(const ReplyWithoutAFeed& reply, std::ostream* out) { *out << reply.body; }

class HomeReplyWithoutAFeedTest : public HomeScreenTest, public ::testing::WithParamInterface<ReplyWithoutAFeed> {};

TEST_P(HomeReplyWithoutAFeedTest, KeepsTheCachedFeedAndSaysTheRefreshFailed) {
    defaults().setObject(feed(1, 1, 2, 0), kCacheKey);
    qd::test::SampleReply reply;
    reply.raw = GetParam().body;
    server().setNextReply("index/newIndex", reply);
    launch();
    waitForRefresh();
    EXPECT_EQ(newsRows(), 2);
    EXPECT_EQ(defaults().objectForKey(kCacheKey)["recommendNewsList"].array().size(), 2u);
    EXPECT_EQ(defaults().objectForKey(kCacheKey)["kvAdList"].array().size(), 1u);
    auto texts = ui::Driver().visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "首页加载失败"), texts.end());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HomeReplyWithoutAFeedTest,
    ::testing::Values(
        ReplyWithoutAFeed{"NoData", R"({"respCode": "000", "respDesc": "成功"})"},
        ReplyWithoutAFeed{"Text", R"({"respCode": "000", "respDesc": "成功", "data": "首页"})"},
        ReplyWithoutAFeed{"List", R"({"respCode": "000", "respDesc": "成功", "data": [1, 2]})"},
        ReplyWithoutAFeed{"NewsNotAList", R"({"respCode": "000", "data": {"recommendNewsList": "资讯"}})"},
        ReplyWithoutAFeed{"BannersNotAList", R"({"respCode": "000", "data": {"kvAdList": {"imagePath": "b"}}})"}),
    [](const ::testing::TestParamInfo<ReplyWithoutAFeed>& info) { return std::string(info.param.name); });

TEST_F(HomeScreenTest, HeaderFollowsTheBannerAndColumnCounts) {
    launch(feed(0, 0, 0, 0), 0);
    waitForRefresh();
    auto screen = home();
    EXPECT_EQ(screen->headerView->frame().height(), QXMain_RootViewController::kHeaderHeightWithoutBanners);
    EXPECT_EQ(screen->commandView.lock()->frame().origin.y, 0);
    EXPECT_TRUE(screen->scrollView.lock()->isHidden());
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(),
              0);  // no videos, no title row

    struct Case {
        int banners, columns;
        bool scrolls;
        std::vector<bool> buttons, dots;
    };
    const Case cases[] = {
        {1, 3, false, {true, true, true, false}, {true, true, false}},
        {2, 0, true, {false, false, false, false}, {false, false, false}},
        {4, 4, true, {true, true, true, true}, {true, true, true}},
    };
    for (const auto& c : cases) {
        screen->mMainModel = QXMainModel::modelWithData(feed(c.banners, c.columns, 1, 1));
        screen->updateUserInterface();
        auto banner = screen->scrollView.lock();
        EXPECT_FALSE(banner->isHidden());
        EXPECT_EQ(screen->headerView->frame().height(), QXMain_RootViewController::kHeaderHeightWithBanners);
        EXPECT_EQ(screen->commandView.lock()->frame().origin.y, QXMain_RootViewController::kCommandViewTopWithBanners);
        EXPECT_EQ(banner->isScrollEnabled(), c.scrolls) << c.banners;
        EXPECT_EQ(banner->shouldAutoScroll, c.scrolls) << c.banners;
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            auto button = screen->titleTypeButtons[i].lock();
            EXPECT_EQ(!button->isHidden(), c.buttons[i]) << c.columns << " columns, button " << i;
            if (c.buttons[i]) {
                EXPECT_EQ(button->titleForState(ui::ControlState::Normal), "栏目" + std::to_string(i));
            }
        }
        for (std::size_t i = 0; i < c.dots.size(); ++i)
            EXPECT_EQ(!screen->titleTypeDotViews[i].lock()->isHidden(), c.dots[i])
                << c.columns << " columns, dot " << i;
    }
}

TEST_F(HomeScreenTest, EveryWayOutAsksForALoginFirst) {
    launch(feed(2, 2, 2, 2), 0);
    waitForRefresh();
    // A token but no user id: the screen stays, every gated way out opens the login screen.
    for (const char* tile :
         {"tileNews", "tilePractice", "tileTest", "tileMock", "tileLessons", "tileUser", "column1", "video2_0"}) {
        ASSERT_TRUE(tapIdentifier(tile)) << tile;
        EXPECT_EQ(top()->className(), "YVLoginViewController") << tile;
        backToHome();
    }
    home()->tableView_didSelectRowAtIndexPath(home()->tableView(), ui::IndexPath::forRow(1, 0));
    advance(1);
    EXPECT_EQ(top()->className(), "YVLoginViewController");
}

TEST_F(HomeScreenTest, LoggedInWaysOutOpenTheirScreens) {
    defaults().setObject("10001", "UserID");
    launch(feed(2, 2, 2, 2), 0);
    waitForRefresh();
    const std::pair<const char*, const char*> cases[] = {
        {"tileNews", "YVZiXunViewController"},
        {"tileMock", "QXMocksMainTabViewController"},
        {"tileLessons", "YVKaoDianJiangJieViewController"},
        {"tileUser", "QXUserCenter_RootViewController"},
    };
    for (const auto& [tile, screen] : cases) {
        ASSERT_TRUE(tapIdentifier(tile)) << tile;
        EXPECT_EQ(top()->className(), screen) << tile;
        backToHome();
    }

    ASSERT_TRUE(tapIdentifier("column1"));
    auto news = std::dynamic_pointer_cast<YVZiXunViewController>(top());
    ASSERT_TRUE(news);
    EXPECT_EQ(news->pageSelectedId, fnd::Value("2"));
    backToHome();

    // The feed's article is one of this case's own; the server answers it as a real one.
    server().setNextReply(
        "news/getDetail",
        qd::test::SampleReply::withBody(fnd::Value(fnd::Dictionary{
            {"respCode", "000"},
            {"data", fnd::Dictionary{{"newsId", "101"}, {"newsTitle", "资讯1"}, {"newsContent", "<p>正文</p>"}}}})));
    home()->tableView_didSelectRowAtIndexPath(home()->tableView(), ui::IndexPath::forRow(1, 0));
    advance(1);
    auto article = std::dynamic_pointer_cast<YVZiXunDetailViewController>(top());
    ASSERT_TRUE(article) << top()->className();
    EXPECT_EQ(article->newsId, "101");
    EXPECT_EQ(article->title, "资讯1");
    backToHome();

    ASSERT_TRUE(tapIdentifier("video2_1"));
    auto video = std::dynamic_pointer_cast<QXVideo_DetailViewController>(top());
    auto record = video ? std::dynamic_pointer_cast<QXVideoModel>(video->videoModel) : nullptr;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->videoId, fnd::Value("501"));
    EXPECT_TRUE(video->fd_prefersNavigationBarHidden);
    backToHome();  // the video's detail and its player end within the case
}

TEST_F(HomeScreenTest, BannerTapSendsItsRecordWithoutALoginCheck) {
    auto recorder = mvc::Mediator::withMediatorName<CommandRecorder>("CommandRecorder");
    WQClient::getInstance()->registerMediator(recorder);
    launch(feed(3, 0, 0, 0), 0);
    waitForRefresh();
    auto banner = home()->scrollView.lock();
    banner->currentPage = 2;
    banner->reloadImage();
    EXPECT_EQ(home()->scrollViewTitle.lock()->text(), "横幅2");
    home()->scrollView_didTappedImageAtIndex(*banner, 2);
    ASSERT_EQ(recorder->bodies.size(), 1u);
    auto record = recorder->bodies[0].objectAs<QXKvAdModel>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->cmd, fnd::Value("http://news|2"));
    EXPECT_EQ(top()->className(), "QXMain_Controller");  // nothing pushed here
}

TEST_F(HomeScreenTest, ReportedPlaysAddToEveryMatchingVideo) {
    fnd::Value data = feed(0, 0, 0, 3);
    launch(data, 0);
    waitForRefresh();
    auto videos = home()->mMainModel->recommendShowVideoList;
    videos[2]->videoId = "500";  // the same video twice in the feed
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_VIDEO_PLAY_COUNT", nullptr,
                                                  fnd::Value(fnd::Dictionary{{"videoId", "500"}, {"plusCount", 3}}));
    EXPECT_EQ(videos[0]->playCount, fnd::Value("123"));
    EXPECT_EQ(videos[1]->playCount, fnd::Value("120"));
    EXPECT_EQ(videos[2]->playCount, fnd::Value("123"));
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_VIDEO_PLAY_COUNT", nullptr,
                                                  fnd::Value(fnd::Dictionary{{"videoId", "999"}, {"plusCount", 3}}));
    EXPECT_EQ(videos[1]->playCount, fnd::Value("120"));
    // The cache keeps what the server sent.
    EXPECT_EQ(defaults().objectForKey(kCacheKey)["recommendShowVideoList"].array().at(0)["playCount"].integerValue(),
              120);
}

// A reading of the feed out as the session ends is dropped on landing; the
// header rests and says nothing, and the home screen reads its feed again
// for the session now: at once when it shows, else when it is shown next.
// The session changes as the account layer changes it: the stored token
// written or removed, and the session's end announced.
class HomeAfterALoginTest : public HomeScreenTest {
public:
    void logInAs(const char* token) {
        defaults().setObject(token, "UserLoginTokenKey");
        ServerSession::changed();
    }
    void logOut() {
        defaults().removeObjectForKey("UserLoginTokenKey");
        ServerSession::changed();
    }

protected:
    std::size_t feedReadings() { return server().requests("index/newIndex").count(); }
    // Holds the next reading of the feed: a feed of `news` rows.
    void holdNextFeed(int news) {
        qd::test::holdNextReplies(
            server(), "index/newIndex",
            {qd::test::SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", feed(0, 0, news, 0)}}))});
    }
};

TEST_F(HomeAfterALoginTest, TheFeedIsReadAgainWhateverBecameOfTheReadingBefore) {
    struct Row {
        const char* name;
        // Whether a screen (the login) lies over home as the session changes.
        bool covered;
        std::function<void(HomeAfterALoginTest&)> endTheSession;
    };
    const Row rows[] = {
        {"退出登录 and the same account again", true, [](auto& t) { t.logOut(), t.logInAs("tok-1"); }},
        {"退出登录 and a second account", true, [](auto& t) { t.logOut(), t.logInAs("tok-2"); }},
        {"重新登录 over home, no 退出登录", true, [](auto& t) { t.logInAs("tok-3"); }},
        {"a login while home shows", false, [](auto& t) { t.logInAs("tok-4"); }},
    };
    launch();
    waitForRefresh();
    int news = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A pull whose reading is held.
        holdNextFeed(++news);
        const std::size_t before = feedReadings();
        home()->refreshHeader.lock()->beginRefreshing();
        ASSERT_TRUE(serverReaches([&] { return feedReadings() == before + 1; }));
        std::shared_ptr<ui::ViewController> login;
        if (row.covered) {
            login = std::make_shared<ui::ViewController>();
            navigation()->pushViewController(login, false);
            advance(0.5);
        }
        row.endTheSession(*this);
        // The next reading, for the session now.
        holdNextFeed(++news);
        EXPECT_EQ(qd::test::releaseHeld(server(), "index/newIndex"), 1);
        if (row.covered) {
            auto list = home()->feedList();
            ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return !list->isLoading(); }, 10))
                << "the pull waits for a reply that never comes";
            advance(0.5);
            EXPECT_FALSE(home()->refreshHeader.lock()->isRefreshing());
            EXPECT_FALSE(list->failure()) << *list->failure();
            EXPECT_EQ(feedReadings(), before + 1) << "read again while the login was on show";
            navigation()->popViewControllerAnimated(false);
            advance(0.5);
        }
        ASSERT_TRUE(serverReaches([&] { return feedReadings() == before + 2; }))
            << "the feed was not read again for the new session";
        EXPECT_EQ(qd::test::releaseHeld(server(), "index/newIndex"), 1);
        waitForRefresh();
        EXPECT_EQ(newsRows(), news) << "the new session's feed is not shown";
    }
}

}  // namespace
