// The news article against the sample server and the real web engine: the
// record shown with its body grown to the text's height, the comment count
// asked on every appearance (here and on an article column's bar) and never
// put back by a count asked before a comment, the comment screens opened for
// the article, the bar of a short screen, and sharing to the five platforms.
#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "account/news/YVCommentListViewController.h"
#include "account/news/YVNewsShare.h"
#include "account/news/YVWritePinglunViewController.h"
#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVZiXunViewController.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Screen.h"
#include "tests/home/news/NewsScreenTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using ui::StatusHUD;

// The fixture opens article and column screens on the sample server. TearDown resets the main
// screen because one test changes its size, and the next test must not inherit it.
class ArticleScreenTest : public qd::test::NewsScreenTest {
protected:
    void TearDown() override {
        ui::Screen::mainScreen().reset();
        NewsScreenTest::TearDown();
    }
    // The id and name are set inside push's setup callback, before the screen loads, so the first
    // request already carries them. The screen is returned only after the server has settled.
    std::shared_ptr<YVZiXunDetailViewController> open(const std::string& newsId, const std::string& name) {
        auto screen =
            push<YVZiXunDetailViewController>("YVZiXunDetailViewController", [&](YVZiXunDetailViewController& s) {
                s.setNewsId(newsId);
                s.setName(name);
            });
        EXPECT_TRUE(settled());
        return screen;
    }
    // Keeps only the arguments of postSNS calls from the share service's record, so other calls
    // the service logs do not change the count of posts.
    static std::vector<fnd::Dictionary> postsOf(const services::ShareService& service) {
        std::vector<fnd::Dictionary> posts;
        for (const auto& call : service.calls())
            if (call.name == "postSNS") posts.push_back(call.arguments);
        return posts;
    }
    // Reads the comment button's normal title, or an empty string when no title is set.
    static std::string countTitle(const YVZiXunDetailViewController& screen) {
        return screen.commBtn.lock()->titleForState(ui::ControlState::Normal).value_or("");
    }
};

// For article 2101 the page title comes from the name passed in, and the time label shows the
// first 10 characters of createDateTime. The count button reads 23 comments.
TEST_F(ArticleScreenTest, ShowsTheArticleWithItsBodyAtTheTextsHeight) {
    auto screen = open("2101", "时政热点");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem()->title, "时政热点");
    EXPECT_FALSE(screen->commVIew->isHidden());
    EXPECT_EQ(screen->titleLabel.lock()->text(), "国务院常务会议部署进一步稳就业举措");
    EXPECT_EQ(screen->sourceLabel.lock()->text(), "来源:" + screen->data["dataSource"].stringValue());
    EXPECT_EQ(screen->timeLabel.lock()->text(), screen->data["createDateTime"].stringValue().substr(0, 10));
    EXPECT_EQ(countTitle(*screen), "23评论");

    auto web = screen->web.lock();
    // Once measured, the web body sits at y 70 with its own scrolling off, so only the outer
    // scroll view scrolls, and its content height equals the body's height.
    ASSERT_TRUE(runUntil([&] { return web->frame().height() > 300; }, 30)) << "the body is measured once loaded";
    EXPECT_EQ(web->frame().origin, (ui::Point{0, 70}));
    EXPECT_FALSE(web->scrollView()->isScrollEnabled());
    EXPECT_EQ(screen->mainScrollView.lock()->contentSize().height, web->frame().height());
}

// For an id the server does not know, the comment bar stays hidden, the labels stay empty and the
// count shows 0.
TEST_F(ArticleScreenTest, AnUnknownArticleStaysLoading) {
    auto screen = open("999999", "");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->commVIew->isHidden());
    EXPECT_EQ(screen->titleLabel.lock()->text(), "");
    EXPECT_EQ(countTitle(*screen), "0评论");
}

// Article 2104 starts with 0 comments. Submitting from the editor returns to the article, which
// asks the count again, so two count requests have been sent and the button shows 1. The list
// screen then gets the same id and shows that one comment.
TEST_F(ArticleScreenTest, TheCountIsAskedOnEveryAppearanceAndTheCommentScreensGetTheArticle) {
    auto screen = open("2104", "时政热点");
    ASSERT_TRUE(screen);
    EXPECT_EQ(countTitle(*screen), "0评论");

    screen->writecomm(nullptr);
    driver.step(1);
    auto editor = std::dynamic_pointer_cast<YVWritePinglunViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->newsInfoId, "2104");
    editor->textView.lock()->setText("这篇分析很到位，感谢分享！");
    editor->submit(nullptr);
    ASSERT_TRUE(runUntil([&] { return top() == screen; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(countTitle(*screen), "1评论");
    EXPECT_EQ(sent("comment/count").size(), 2u);

    screen->commList(nullptr);
    driver.step(1);
    auto list = std::dynamic_pointer_cast<YVCommentListViewController>(top());
    ASSERT_TRUE(list);
    ASSERT_TRUE(settled());
    EXPECT_EQ(list->newsInfoId, "2104");
    EXPECT_EQ(list->pages.records().size(), 1u);
}

// A count asked on an appearance before a comment written there was
// accepted, landing after the count asked on coming back, would show the
// count without that comment: it is dropped. The article's page and an
// article column's bar ask it alike.
TEST_F(ArticleScreenTest, ACountAskedBeforeACommentWasAcceptedDoesNotPutTheOlderCountBack) {
    // Each place says how to open its screen, find its count button and open the comment editor,
    // so both screens run the same sequence.
    struct Place {
        const char* name;
        std::function<std::shared_ptr<ui::ViewController>()> open;
        std::function<std::shared_ptr<ui::Button>(ui::ViewController&)> countButton;
        std::function<void(ui::ViewController&)> write;
    };
    const Place places[] = {
        {"the article", [&]() -> std::shared_ptr<ui::ViewController> { return open("2104", "时政热点"); },
         [](ui::ViewController& s) { return dynamic_cast<YVZiXunDetailViewController&>(s).commBtn.lock(); },
         [](ui::ViewController& s) { dynamic_cast<YVZiXunDetailViewController&>(s).writecomm(nullptr); }},
        {"an article column's bar",
         [&]() -> std::shared_ptr<ui::ViewController> {
             auto screen = push<YVZiXunViewController>(
                 "YVZiXunViewController", [](YVZiXunViewController& s) { s.setPageSelectedId(fnd::Value("4")); });
             EXPECT_TRUE(settled());
             return screen;
         },
         [](ui::ViewController& s) { return dynamic_cast<YVZiXunViewController&>(s).commBtn.lock(); },
         [](ui::ViewController& s) { dynamic_cast<YVZiXunViewController&>(s).pinglun(nullptr); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto screen = place.open();
        ASSERT_TRUE(screen);
        auto count = [&] { return place.countButton(*screen)->titleForState(ui::ControlState::Normal).value_or(""); };
        // The expected title after one more comment: for "0评论", stoi reads the leading 0 and stops
        // at the first non-digit, giving "1评论".
        const std::string withTheComment = std::to_string(std::stoi(count()) + 1) + "评论";

        // Shown again, the screen asks the count, and the server holds that reading.
        const std::size_t asked = requestCount("comment/count");
        // The next count reply is held until released. Pushing and popping a plain controller
        // makes the screen appear again and ask the count; the held reply is the stale one.
        qd::test::holdNextReplies(server(), "comment/count", {qd::test::SampleReply::slow(0)});
        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.step(1);
        (void)navigation()->popViewControllerAnimated(false);
        // Waits until the server has actually received that count request, so it is in flight
        // before the comment is written.
        ASSERT_TRUE(serverReaches([&] { return requestCount("comment/count") == asked + 1; }));

        // Writing and submitting a comment, then coming back, makes the screen ask the count once
        // more; that reply is not held and includes the comment.
        place.write(*screen);
        std::shared_ptr<YVWritePinglunViewController> editor;
        ASSERT_TRUE(runUntil(
            [&] { return (editor = std::dynamic_pointer_cast<YVWritePinglunViewController>(top())) != nullptr; }));
        editor->textView.lock()->setText("这篇分析很到位，感谢分享！");
        editor->submit(nullptr);
        // Back on the screen, the count asked then comes with the comment.
        ASSERT_TRUE(runUntil([&] { return top() == screen && count() == withTheComment; }));

        // Releases exactly the one stale reply. Once the network is idle, the title must still
        // include the comment, so the late, older count was dropped.
        ASSERT_EQ(qd::test::releaseHeld(server(), "comment/count"), 1);
        ASSERT_TRUE(runUntil(networkIdle));
        EXPECT_EQ(count(), withTheComment) << "the count asked before the comment is dropped";
        (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// On a 320-wide screen the 50-high bar's top is the screen height minus 114: 480 gives 366 and 568
// gives 454.
TEST_F(ArticleScreenTest, OnAShortScreenTheBarStandsAt366) {
    struct Case {
        double screenHeight;
        double barTop;
    };
    for (const Case& c : {Case{480, 366}, Case{568, 454}}) {
        ui::Screen::mainScreen().setSize({320, c.screenHeight});
        auto screen = open("2101", "时政热点");
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->commentView.lock()->frame().origin.y, c.barTop) << c.screenHeight;
        EXPECT_EQ(screen->commentView.lock()->frame().height(), 50);
        (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// Every one of the five types is tried with every result, 15 posts in all. Only type 3 (sina)
// appends the address to the text and sends no link; the others send the article address and a
// link title.
TEST_F(ArticleScreenTest, SharingPostsTheTextAndLinkAndTellsTheResult) {
    auto screen = open("2101", "时政热点");
    ASSERT_TRUE(screen);
    const std::string text = "国务院常务会议部署进一步稳就业举措 分享自:QuorexDurel_时政热点";
    // The shared link is the configured home URL followed by news/ and the id, here news/2101.
    const std::string address = QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "news/2101";
    struct Case {
        long type;
        const char* platform;
        std::string content;
        bool linked;
    };
    const Case types[] = {{1, "qq", text, true},
                          {2, "wxsession", text, true},
                          {3, "sina", text + address, false},
                          {4, "qzone", text, true},
                          {5, "wxtimeline", text, true}};
    struct Result {
        int code;
        StatusHUD::Kind kind;
        const char* text;
    };
    // A cancel (5052) is still shown with the success kind; only -1 shows the error kind.
    const Result results[] = {{200, StatusHUD::Kind::Success, "分享成功！"},
                              {5052, StatusHUD::Kind::Success, "分享取消！"},
                              {-1, StatusHUD::Kind::Error, "分享失败！"}};
    auto& service = services::ShareService::shared();
    for (const auto& c : types) {
        for (const auto& result : results) {
            // The service is reset and scripted before each share, so exactly one post is
            // recorded, and it answers with this result's code.
            service.reset();
            service.scriptPost(result.code);
            screen->share(nullptr);
            ASSERT_TRUE(screen->shareView);
            screen->shareWithType(c.type);
            EXPECT_FALSE(screen->shareView) << "the picker goes";
            ASSERT_TRUE(runUntil([&] { return status() == result.text; })) << c.platform << " " << result.code;
            EXPECT_EQ(StatusHUD::currentKind(), result.kind);
            auto posts = postsOf(service);
            ASSERT_EQ(posts.size(), 1u);
            const auto& posted = posts.back();
            EXPECT_EQ(posted["platform"].stringValue(), c.platform);
            EXPECT_EQ(posted["content"].stringValue(), c.content);
            EXPECT_EQ(posted["linkURL"].stringValue(), c.linked ? address : "");
            EXPECT_EQ(posted["linkTitle"].stringValue(), c.linked ? "QuorexDurel" : "");
            StatusHUD::dismiss();
            driver.step(1);
        }
    }
    // An unknown type (9) still closes the picker but posts nothing.
    service.reset();
    screen->share(nullptr);
    screen->shareWithType(9);
    EXPECT_FALSE(screen->shareView);
    EXPECT_TRUE(postsOf(service).empty()) << "another type posts nothing";
}

// With an empty name, the share text still ends with the separator and nothing after it, and the
// page title stays empty.
TEST_F(ArticleScreenTest, OpenedFromALinkTheShareTextEndsWithTheEmptyName) {
    EXPECT_EQ(YVNewsShare::textOf("标题", ""), "标题 分享自:QuorexDurel_");
    auto screen = open("2101", "");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem()->title, "");
    screen->share(nullptr);
    screen->shareWithType(1);
    auto posts = postsOf(services::ShareService::shared());
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back()["content"].stringValue(), "国务院常务会议部署进一步稳就业举措 分享自:QuorexDurel_");
}

}  // namespace
