// News replies that leave entries out, against the sample server: a row
// without its date or count, an article (on its screen and inline in its
// column) without source, date or body, and a count reply without a count.
// What shows is the empty text, with no "来源:" before a missing source, and
// the bare "评论" on the count button; never "(null)".
#include <gtest/gtest.h>

#include <string>

#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVZiXunTableViewCell.h"
#include "account/news/YVZiXunViewController.h"
#include "platform/foundation/Json.h"
#include "tests/home/news/NewsScreenTest.h"

namespace {

using qd::test::SampleReply;

// An accepted reply whose "data" is the value.
SampleReply withData(fnd::Value data) {
    return SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", std::move(data)}}));
}

// A news record with its id and title only.
fnd::Value bareRecord(long long newsId, const char* title) {
    return fnd::Value(fnd::Dictionary{{"newsId", newsId}, {"newsTitle", title}});
}

// Count replies that give no count: without one, a null one, one that is no count.
const fnd::Value kCountless[] = {
    fnd::Value(fnd::Dictionary{}),
    fnd::Value(fnd::Dictionary{{"count", fnd::Value::null()}}),
    fnd::Value(fnd::Dictionary{{"count", "许多"}}),
};

class MissingEntriesTest : public qd::test::NewsScreenTest {
protected:
    std::shared_ptr<YVZiXunViewController> openColumns() {
        auto screen = push<YVZiXunViewController>("YVZiXunViewController", [](YVZiXunViewController&) {});
        EXPECT_TRUE(settled());
        driver.step(1);
        return screen;
    }
    std::shared_ptr<YVZiXunDetailViewController> openArticle(const std::string& newsId) {
        auto screen =
            push<YVZiXunDetailViewController>("YVZiXunDetailViewController", [&](YVZiXunDetailViewController& s) {
                s.setNewsId(newsId);
                s.setName("时政热点");
            });
        EXPECT_TRUE(settled());
        return screen;
    }
    static std::string titleOf(const std::shared_ptr<ui::Button>& button) {
        return button ? button->titleForState(ui::ControlState::Normal).value_or("") : "";
    }
    // The text a page shows, once it has loaded.
    std::string pageText(web::WebView& page) {
        EXPECT_TRUE(runUntil([&] { return !page.isHidden(); }, 30)) << "the page is shown once measured";
        return page.stringByEvaluatingJavaScriptFromString("document.body.innerText");
    }
};

TEST_F(MissingEntriesTest, ARowWithoutDateOrCountShowsNeither) {
    server().setNextReply("news/noImportant",
                          withData(fnd::Array{bareRecord(2101, "国务院常务会议部署进一步稳就业举措")}));
    auto screen = openColumns();
    ASSERT_TRUE(screen);
    auto table = screen->tableOf(1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    auto cell = std::dynamic_pointer_cast<YVZiXunTableViewCell>(
        screen->tableView_cellForRowAtIndexPath(table, ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel->text(), "国务院常务会议部署进一步稳就业举措");
    EXPECT_EQ(cell->dateLabel->text(), "") << "no date: nothing, never \"(null)\"";
    EXPECT_EQ(cell->count->text(), "0评论");
}

TEST_F(MissingEntriesTest, TheArticleScreenLeavesOutWhatTheRecordLacks) {
    server().setNextReply("news/getDetail", withData(bareRecord(2101, "国务院常务会议部署进一步稳就业举措")));
    server().setNextReply("comment/count", withData(kCountless[0]));
    auto screen = openArticle("2101");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->commVIew->isHidden()) << "the record came";
    EXPECT_EQ(screen->titleLabel.lock()->text(), "国务院常务会议部署进一步稳就业举措");
    EXPECT_EQ(screen->sourceLabel.lock()->text(), "") << "no source: no \"来源:\" either";
    EXPECT_EQ(screen->timeLabel.lock()->text(), "");
    EXPECT_EQ(titleOf(screen->commBtn.lock()), "评论");
    EXPECT_EQ(pageText(*screen->web.lock()), "") << "no body: an empty page";
}

TEST_F(MissingEntriesTest, ACountReplyWithoutACountLeavesTheBareCaption) {
    // The article screen's button, each reply on a fresh appearance (a
    // count came first, so the caption is not merely the scene's own).
    auto screen = openArticle("2101");
    ASSERT_TRUE(screen);
    ASSERT_EQ(titleOf(screen->commBtn.lock()), "23评论");
    for (const auto& data : kCountless) {
        server().setNextReply("comment/count", withData(data));
        screen->viewWillAppear(false);
        ASSERT_TRUE(settled());
        EXPECT_EQ(titleOf(screen->commBtn.lock()), "评论") << fnd::json::write(data).value_or("");
        server().setNextReply("comment/count", withData(fnd::Dictionary{{"count", 5}}));
        screen->viewWillAppear(false);
        ASSERT_TRUE(settled());
        EXPECT_EQ(titleOf(screen->commBtn.lock()), "5评论");
    }
}

TEST_F(MissingEntriesTest, TheInlineArticleAndItsCountLeaveOutWhatTheRecordLacks) {
    auto screen = openColumns();
    ASSERT_TRUE(screen);
    server().setNextReply("news/noImportant", withData(fnd::Array{bareRecord(2401, "狮笑世事：小区门口的“共享菜园”")}));
    server().setNextReply("comment/count", withData(kCountless[0]));
    screen->typeClick(screen->tabOf(4));
    ASSERT_TRUE(settled());
    driver.step(1);
    ASSERT_TRUE(screen->webHeaderViews.count(4));
    auto article = screen->webHeaderViews.at(4);
    EXPECT_EQ(article->titlelabel.lock()->text(), "狮笑世事：小区门口的“共享菜园”");
    EXPECT_EQ(article->sourceLabel.lock()->text(), "") << "no source: no \"来源:\" either";
    EXPECT_EQ(article->timeLabel.lock()->text(), "");
    EXPECT_EQ(titleOf(screen->commBtn.lock()), "评论") << "the column's count reply without a count";
    EXPECT_EQ(pageText(*article->web), "");
}

}  // namespace
