// The news screen against the sample server: its seven columns and tab
// strip, the first column chosen by id (or the first when none matches),
// list columns with their banner and pages, article columns with the
// inline article and, in column 5, the call for contributions; replies
// that land in the column that asked, page 1 asked again on return, and a
// first page that does not come saying why.
#include <gtest/gtest.h>

#include <string>

#include "account/news/YVNewsColumn.h"
#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVTableHeaderView.h"
#include "account/news/YVZiXunViewController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/home/news/NewsScreenTest.h"
#include "tests/support/FailedReplies.h"

namespace {

using qd::test::SampleReply;

// Each case gives a tab, the strip's current x offset and the expected new offset, with nullopt
// meaning the strip stays put. The screen is 320 wide and the tabs 80 wide, so the strip can
// scroll at most 240. For example, tab 1 seen from 240 goes back to 0, and tab 2 from 160 goes to
// 80.
TEST(YVNewsColumnTest, TheStripFollowsTheChosenTabOnANarrowScreen) {
    struct Case {
        long tag;
        double from;
        std::optional<double> to;
    };
    const Case cases[] = {
        {5, 0, 80},  {4, 0, std::nullopt}, {6, 0, std::nullopt},  {7, 240, std::nullopt},
        {1, 240, 0}, {2, 160, 80},         {2, 40, std::nullopt}, {3, 160, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YVNewsColumn::stripOffsetFor(c.tag, c.from, 320), c.to) << "tab " << c.tag << " from " << c.from;
    }
}

// Covers a list column (type 2) and an article column (type 6).
TEST(YVNewsColumnTest, ArticleColumnsShowTheirFirstItemAboveTheRows) {
    fnd::Array ten;
    for (int i = 0; i < 10; ++i) ten.push_back(fnd::Value(fnd::Dictionary{{"newsId", 100 + i}}));
    for (long typeId : {2, 6}) {
        PagedList::Reply answer;
        // The fetch callback only stores the reply handle, so the test answers the request itself.
        YVNewsColumn column(1, fnd::Value(typeId), "栏目",
                            [&answer](const PagedList::Ask&, PagedList::Reply reply) { answer = std::move(reply); });
        EXPECT_EQ(column.rowCount(), 0);
        column.pages.restart();
        // restart must call the fetch callback at once, or the handle stays empty.
        ASSERT_TRUE(answer);
        ASSERT_TRUE(column.pages.received(
            answer, ServerReply{fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", ten}})}));
        // Worked through for type 6, which is 4 or more: of the ten items the first is the inline
        // article, so 9 item rows plus the loading row make 10. Type 2 gives 11.
        EXPECT_EQ(column.rowCount(), typeId >= 4 ? 10 : 11) << "9 or 10 items and the loading row";
        EXPECT_TRUE(column.isLoadingRow(column.rowCount() - 1));
        EXPECT_EQ((*column.itemAt(0))["newsId"].integerValue(), typeId >= 4 ? 101 : 100) << "row r opens item r + 1";
        // The loading row holds no item.
        EXPECT_FALSE(column.itemAt(column.rowCount() - 1));
    }
    // The section title is "更多" plus the column name. The type id may come as a number or a
    // string.
    EXPECT_EQ(YVNewsColumn(4, fnd::Value(4), "狮笑世事").sectionTitle(), "更多狮笑世事");
    EXPECT_EQ(YVNewsColumn(5, fnd::Value("5"), "经验分享").sectionTitle(), "更多经验分享");
}

class NewsScreenColumnsTest : public qd::test::NewsScreenTest {
protected:
    // The chosen column's id is passed through setPageSelectedId. An empty Value chooses no
    // particular column.
    std::shared_ptr<YVZiXunViewController> open(const fnd::Value& selected = {}) {
        auto screen = push<YVZiXunViewController>("YVZiXunViewController",
                                                  [&](YVZiXunViewController& s) { s.setPageSelectedId(selected); });
        EXPECT_TRUE(settled());
        driver.step(1);
        return screen;
    }
    static long rows(const YVZiXunViewController& screen, long tag) {
        return screen.tableOf(tag)->numberOfRowsInSection(0);
    }
    // The screen counts as busy while any progress HUD sits on its view.
    bool busy(YVZiXunViewController& screen) { return !ui::ProgressHUD::allHUDsForView(screen.view()).empty(); }
    void choose(YVZiXunViewController& screen, long tag) {
        screen.typeClick(screen.tabOf(tag));
        ASSERT_TRUE(settled());
        driver.step(1);
    }
    // Filters news/noImportant requests by newsType, which is the column's type as a string. Page
    // 1 and page 2 requests of that column both count.
    std::vector<std::string> pagesAsked(const std::string& type) {
        std::vector<std::string> pages;
        for (const auto& data : sent("news/noImportant"))
            if (data["newsType"].stringValue() == type) pages.push_back(data["page"].stringValue());
        return pages;
    }
};

TEST_F(NewsScreenColumnsTest, SevenColumnsAndTheFirstListWithItsBanner) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->columns.size(), 7u);
    // Seven tabs of 80 put tab 7 at 480, and the strip is 7 × 80 = 560 wide.
    EXPECT_EQ(screen->tabOf(7)->frame(), (ui::Rect{480, 0, 80, 36}));
    EXPECT_EQ(screen->top_scroll.lock()->contentSize().width, 560);
    EXPECT_EQ(screen->currentTag, 1);
    EXPECT_EQ(screen->tabOf(1)->titleColorForState(ui::ControlState::Normal), ui::Color::hex(0x23ACC4));
    EXPECT_FALSE(busy(*screen)) << "栏目加载中... and 加载中... are gone";

    auto banner = std::dynamic_pointer_cast<YVTableHeaderView>(screen->tableOf(1)->tableHeaderView());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->array.size(), 4u);
    // The four banner items sit in the header, not among the rows.
    EXPECT_EQ(rows(*screen, 1), 11) << "ten items and the loading row";
    EXPECT_TRUE(screen->bottomView.lock()->isHidden()) << "the bar is the article columns'";

    auto table = screen->tableOf(1);
    // Showing row 10, the loading row, asks for page 2.
    table->scrollToRowAtIndexPath(ui::IndexPath::forRow(10, 0), ui::TableViewScrollPosition::Bottom, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_GE(rows(*screen, 1), 21);

    table->selectRowAtIndexPath(ui::IndexPath::forRow(2, 0), false, ui::TableViewScrollPosition::None);
    // Row 2 of a list column opens its third item, 2103, and the article keeps the column's name.
    screen->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(2, 0));
    driver.step(1);
    auto article = std::dynamic_pointer_cast<YVZiXunDetailViewController>(top());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->newsId, "2103");
    EXPECT_EQ(article->name, "时政热点");

    // The list is back at the top before the pop, so on return the row count depends on page 1's
    // reply alone.
    table->setContentOffset({0, 0});
    (void)navigation()->popViewControllerAnimated(false);
    driver.step(1);
    // Page 1 is asked again as the list reappears; its reply may come after the step.
    EXPECT_TRUE(runUntil([&] { return ServerRequest::inFlight() == 0 && rows(*screen, 1) == 11; }))
        << "back from the article, page 1 again: " << rows(*screen, 1) << " rows";
    EXPECT_EQ(pagesAsked("1").back(), "1");
}

TEST_F(NewsScreenColumnsTest, ABannerOfTwelveLeavesTheOtherColumnsTheirTables) {
    // The banner's pictures are tagged with their positions (1 to 12), as
    // the columns' tables are with 10 + their column: the second column's
    // table (12) is not the banner's twelfth picture.
    fnd::Array banners;
    for (int i = 1; i <= 12; ++i)
        banners.push_back(
            fnd::Dictionary{{"newsId", 3000 + i}, {"newsTitle", fnd::format("要闻%d", i)}, {"newIcon", ""}});
    server().setNextReply("news/important",
                          SampleReply::withBody(fnd::Value(fnd::Dictionary{
                              {"respCode", "000"}, {"respDesc", "操作成功"}, {"data", fnd::Value(banners)}})));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto banner = std::dynamic_pointer_cast<YVTableHeaderView>(screen->tableOf(1)->tableHeaderView());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->array.size(), 12u);
    // Even with a twelfth banner picture, every column from 2 to 7 still finds its own table by
    // tag.
    for (long tag = 2; tag <= 7; ++tag) EXPECT_TRUE(screen->tableOf(tag)) << "column " << tag;
    choose(*screen, 2);
    ASSERT_TRUE(screen->tableOf(2));
    EXPECT_GT(rows(*screen, 2), 1) << "the second column's rows in its own table";
}

TEST_F(NewsScreenColumnsTest, TheChosenColumnByIdOrTheFirst) {
    struct Case {
        fnd::Value id;
        long tag;
        double strip;
    };
    // Id "2" selects column 2 and scrolls the strip to 80. Id "42" matches no column, so column 1
    // is chosen and the strip stays at 0.
    for (const Case& c : {Case{fnd::Value("2"), 2, 80}, Case{fnd::Value("42"), 1, 0}}) {
        auto screen = open(c.id);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->currentTag, c.tag) << c.id.stringValue();
        EXPECT_EQ(screen->top_scroll.lock()->contentOffset().x, c.strip);
        EXPECT_FALSE(busy(*screen)) << "no column matching leaves no loading view up";
        // Only the chosen column's page 1 is asked for, once.
        EXPECT_EQ(pagesAsked(c.tag == 2 ? "2" : "1").size(), 1u);
        (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(NewsScreenColumnsTest, ListColumnsWithoutABannerAndShortPages) {
    auto screen = open();
    ASSERT_TRUE(screen);
    choose(*screen, 3);  // nine items, no important news
    EXPECT_FALSE(screen->tableOf(3)->tableHeaderView());
    EXPECT_EQ(rows(*screen, 3), 9);
    choose(*screen, 2);  // exactly ten
    EXPECT_EQ(rows(*screen, 2), 11);
}

// A page 2 that brings nothing (empty, or refused every time): the loading
// row drawn again in place asks nothing more; scrolled away and back it asks
// once more, and so does the candidate's pull.
TEST_F(NewsScreenColumnsTest, AfterAnEmptyOrRefusedPageTheLoadingRowAsksAgainOnlyWhenShownAnewOrPulled) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "empty");
        auto screen = open();
        ASSERT_TRUE(screen);
        if (refused) {
            auto replies = qd::test::refusals(20);
            replies.insert(replies.begin(), SampleReply::slow(0));
            // Queued after open(), so column 1's page 1 gets its normal answer. The zero-delay
            // reply answers column 2's page 1.
            server().setNextReplies("news/noImportant", replies);
        }
        // open() runs again in each pass without a server reset, so counts are taken relative to
        // what column 2 had asked before.
        const std::size_t before = pagesAsked("2").size();
        choose(*screen, 2);  // exactly ten: page 2 is empty
        auto table = screen->tableOf(2);
        auto toTheEnd = [&] {
            table->scrollToRowAtIndexPath(ui::IndexPath::forRow(10, 0), ui::TableViewScrollPosition::Bottom, false);
            table->layoutIfNeeded();
            ASSERT_TRUE(settled());
        };
        toTheEnd();
        driver.step(3);
        table->reloadData();
        toTheEnd();
        // Two requests so far: page 1 when column 2 was chosen, and one page 2 request from the
        // loading row.
        EXPECT_EQ(pagesAsked("2").size(), before + 2) << "on screen all along, it asks nothing more";
        EXPECT_EQ(pagesAsked("2").back(), "2");
        EXPECT_EQ(rows(*screen, 2), 11) << "the loading row stays";

        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        toTheEnd();
        EXPECT_EQ(pagesAsked("2").size(), before + 3) << "scrolled back into view, it asks again";
        EXPECT_EQ(pagesAsked("2").back(), "2");

        table->setContentOffset({0, 0});  // a pull starts at the top
        screen->myTableViewLoadDataAgain();
        ASSERT_TRUE(settled());
        // The pull adds page 1 as the fourth request. Since the offset is at the top, no page 2
        // request follows.
        EXPECT_EQ(pagesAsked("2").size(), before + 4);
        EXPECT_EQ(pagesAsked("2").back(), "1") << "the pull asks page 1";
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(NewsScreenColumnsTest, ArticleColumnsShowTheArticleInlineAndColumnFiveItsCall) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto paging = screen->bgScrollView.lock();
    // An offset of 3 × 320 is the fourth page, column 4. The screen only reacts once the
    // deceleration callback runs.
    paging->setContentOffset({3 * 320, 0});  // swiped to 狮笑世事
    screen->scrollViewDidEndDecelerating(paging);
    ASSERT_TRUE(settled());
    EXPECT_EQ(screen->currentTag, 4);
    // Column 4's only item is shown as the inline article, so no rows remain.
    EXPECT_EQ(rows(*screen, 4), 0) << "its single item is the inline article";
    auto section = screen->tableView_viewForHeaderInSection(screen->tableOf(4), 0);
    ASSERT_TRUE(section);
    EXPECT_NE(section->subviews().back()->visibleText().find("更多狮笑世事"), std::string::npos);
    // The bottom bar and its count button appear only on article columns.
    EXPECT_FALSE(screen->bottomView.lock()->isHidden());
    EXPECT_EQ(screen->commBtn.lock()->titleForState(ui::ControlState::Normal).value_or(""), "0评论");
    ASSERT_TRUE(screen->webHeaderViews.count(4));

    choose(*screen, 5);
    auto inline5 = screen->webHeaderViews.at(5);
    // The wait is for the header to pass 300 in height, which means the article's content has been
    // measured.
    ASSERT_TRUE(runUntil(
        [&] {
            return screen->tableOf(5)->tableHeaderView() != nullptr &&
                   screen->tableOf(5)->tableHeaderView()->frame().height() > 300;
        },
        30));
    double h = inline5->frame().height();
    // The call for contributions adds 220 under the article's measured height.
    EXPECT_EQ(screen->tableOf(5)->tableHeaderView()->frame().height(), h + 220) << "the call under the article";
    EXPECT_EQ(rows(*screen, 5), 2);
}

TEST_F(NewsScreenColumnsTest, WithoutACallColumnFiveShowsTheArticle500High) {
    // With getContribute refused, column 5's header is the inline article view alone, at a fixed
    // 500.
    server().setNextReply("news/getContribute",
                          SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "无"}})));
    auto screen = open(fnd::Value("5"));
    ASSERT_TRUE(screen);
    auto view = screen->webHeaderViews.at(5);
    ASSERT_TRUE(runUntil([&] { return screen->tableOf(5)->tableHeaderView() == view; }, 30));
    EXPECT_EQ(view->frame().height(), 500);
}

TEST_F(NewsScreenColumnsTest, AFirstPageThatDoesNotComeSaysWhy) {
    SampleReply refused =
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "501"}, {"respDesc", "栏目维护中，请稍后再试"}}));
    SampleReply refusedWithoutText;
    refusedWithoutText.json = fnd::Dictionary{{"respCode", "501"}};
    SampleReply broken;
    broken.raw = "<html>502 Bad Gateway</html>";
    broken.status = 502;
    struct Case {
        const char* what;
        SampleReply reply;
        const char* shown;
    };
    const Case cases[] = {
        {"refused with the server's text", refused, "栏目维护中，请稍后再试"},
        {"refused without a text", refusedWithoutText, "加载异常"},
        {"lost on the way", broken, "加载异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReply("news/noImportant", c.reply);
        auto screen = push<YVZiXunViewController>("YVZiXunViewController", [](YVZiXunViewController&) {});
        ASSERT_TRUE(screen);
        EXPECT_TRUE(runUntil([&] { return shows(ui::StatusHUD::Kind::Error, c.shown); })) << status();
        ASSERT_TRUE(settled());
        // After any of the failures, column 1 shows no rows and no loading row.
        EXPECT_EQ(rows(*screen, 1), 0);
        EXPECT_FALSE(busy(*screen)) << "加载中... is gone";
        // The error HUD is dismissed so the next pass's check sees only its own message.
        ui::StatusHUD::dismiss();
        (void)navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(NewsScreenColumnsTest, ALateReplyLandsInTheColumnThatAskedIt) {
    // Column 1's first page is held back for a second, while column 3 is chosen.
    server().setNextReply("news/noImportant", SampleReply::slow(1.0));  // column 1's first page
    auto screen = push<YVZiXunViewController>("YVZiXunViewController", [](YVZiXunViewController&) {});
    ASSERT_TRUE(runUntil([&] { return screen->columns.size() == 7; }));
    screen->typeClick(screen->tabOf(3));  // chosen while column 1's page is on its way
    ASSERT_TRUE(settled());
    driver.step(1);
    EXPECT_EQ(screen->currentTag, 3);
    EXPECT_EQ(rows(*screen, 3), 9);
    // Column 1 got its own page of 10 plus the loading row, even though column 3 was current when
    // the reply came.
    EXPECT_EQ(rows(*screen, 1), 11) << "column 1's page went to column 1";
    EXPECT_EQ((*screen->column(1)->itemAt(0))["newsId"].integerValue(), 2101);
    // Each column's first item comes from its own reply: 2101 for column 1 and 2301 for column 3.
    EXPECT_EQ((*screen->column(3)->itemAt(0))["newsId"].integerValue(), 2301);
}

}  // namespace
