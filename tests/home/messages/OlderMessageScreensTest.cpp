// The older message screens against the sample server: the list's pages
// with their loading row (one request at a time), "SysMsgCount", the read
// mark after opening, the empty and failed states; the detail of a feedback
// answer with its pictures, the push rule for its id, and the corrections
// leading to the question and the lesson.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/YVMessageDetailViewController.h"
#include "account/messages/YVMessageTableViewCell.h"
#include "account/messages/YVMessageViewController.h"
#include "account/news/YVLoadingRowCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "tests/home/messages/MessageScreenTest.h"
#include "tests/support/FailedReplies.h"

namespace {

using qd::test::SampleReply;
using ui::StatusHUD;

// Builds a page of count messages with ids from 900. isRead alternates as i % 2, so count 3 gives
// ids 900, 901, 902 with isRead 0, 1, 0.
fnd::Array messages(int count) {
    fnd::Array page;
    for (int i = 0; i < count; ++i) {
        page.push_back(fnd::Dictionary{{"id", 900 + i},
                                       {"type", 6},
                                       {"title", "公告" + std::to_string(i)},
                                       {"createTime", 1765713600000LL},
                                       {"isRead", i % 2}});
    }
    return page;
}

class OlderMessageListTest : public qd::test::MessageScreenTest {
protected:
    // Waiting for settled() means the first page has already arrived when the screen is returned.
    std::shared_ptr<YVMessageViewController> open() {
        auto screen = push<YVMessageViewController>("YVMessageViewController", [](YVMessageViewController&) {});
        EXPECT_TRUE(settled());
        return screen;
    }
    // The count includes the loading row when there is one.
    static long rows(const YVMessageViewController& screen) { return screen.table.lock()->numberOfRowsInSection(0); }
    // Scrolling the last row in without animation, then laying out, makes the table build that
    // row's cell. Building the loading row's cell is what asks for the next page.
    void scrollToEnd(const YVMessageViewController& screen) {
        auto table = screen.table.lock();
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(rows(screen) - 1, 0), ui::TableViewScrollPosition::Bottom,
                                      false);
        table->layoutIfNeeded();
    }
    // Reads the count the screen stores under kCountKey, as text.
    static std::string storedCount() {
        return fnd::UserDefaults::standard().objectForKey(YVMessageViewController::kCountKey).stringValue();
    }
    // A reply with respCode 0 and count messages, for the cases that need a page of a given
    // length.
    static SampleReply page(int count) {
        return SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", 0}, {"data", messages(count)}}));
    }
};

TEST_F(OlderMessageListTest, PagesOfTenEndWithALoadingRowThatAsksOnceAtATime) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // A full first page of 10 messages plus the loading row gives 11 rows. The screen stores "10"
    // as its count.
    EXPECT_EQ(rows(*screen), 11);
    EXPECT_EQ(sent("sysmsg/listMsg").front(), fnd::Value(fnd::Dictionary{{"page", 1}, {"size", 10}}));
    EXPECT_EQ(storedCount(), "10");

    // Page 2 is slowed by half a second so the loading row is still there while its request is
    // out.
    server().setNextReply("sysmsg/listMsg", SampleReply::slow(0.5));
    scrollToEnd(*screen);
    auto loading = screen->table.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(10, 0));
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->reuseIdentifier(), YVLoadingRowCell::kIdentifier);
    // Rebuilding the loading row while page 2 is still pending must not ask again. The pages asked
    // later show one ask for page 2.
    screen->table.lock()->reloadData();  // the loading row made again while page 2 is on its way
    screen->table.lock()->layoutIfNeeded();
    screen->tableView_didSelectRowAtIndexPath(screen->table.lock(), ui::IndexPath::forRow(10, 0));
    EXPECT_EQ(top(), screen) << "the loading row stands for no message";
    ASSERT_TRUE(settled());
    // 10 + 10 messages plus the loading row make 21.
    EXPECT_EQ(rows(*screen), 21);

    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    // The sample server's third page holds three messages, so the total is 10 + 10 + 3 = 23. The
    // short page ends the list without a loading row.
    EXPECT_EQ(rows(*screen), 23) << "a page of three ends the loading row";
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 3}));
    // The stored count follows the number of messages loaded, 23.
    EXPECT_EQ(storedCount(), "23");
}

TEST_F(OlderMessageListTest, ShortEmptyAndFailedPages) {
    struct Case {
        SampleReply reply;
        long rows;
        bool empty;
        std::string hud;
    };
    SampleReply broken;
    broken.status = 502;
    broken.raw = "Bad Gateway";
    // The delay makes the 502 land after open() has settled the push, so the error HUD is still up
    // when it is checked.
    broken.delay = 1.5;  // after the push has settled, so the error is still on screen
    // A page of 9 gives 9 rows with no loading row. An empty page and the 502 both give 0 rows and
    // the empty state, and only the 502 adds the error HUD.
    const std::vector<Case> cases = {
        {page(9), 9, false, ""},
        {page(0), 0, true, ""},
        {broken, 0, true, "加载失败"},
    };
    for (const Case& c : cases) {
        server().setNextReply("sysmsg/listMsg", c.reply);
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(rows(*screen), c.rows);
        EXPECT_EQ(screen->kongView != nullptr, c.empty);
        EXPECT_EQ(showsText("系统消息为空"), c.empty);
        // An empty hud means the row checks no HUD.
        if (!c.hud.empty()) {
            EXPECT_TRUE(shows(StatusHUD::Kind::Error, c.hud));
        }
        navigation()->popViewControllerAnimated(false);
        driver.step(3);
    }
}

// Against a server that refuses the next page: the rows stay, the refusal
// says why, and the loading row drawn again in place (a reload, the end
// brought into view again) asks nothing; scrolled away and back it asks
// once more.
TEST_F(OlderMessageListTest, ARefusedNextPageKeepsTheRowsAndIsAskedAgainOnlyWhenTheRowComesBack) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // Two refusals are queued, so page 2 is refused twice and answered on the third ask.
    server().setNextReplies("sysmsg/listMsg", qd::test::refusals(2));
    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "服务维护中请稍后"));
    EXPECT_FALSE(screen->kongView) << "rows held: no empty state over them";
    // The refused page keeps the first 10 rows and the loading row, still 11.
    EXPECT_EQ(rows(*screen), 11);
    auto table = screen->table.lock();
    table->reloadData();
    table->layoutIfNeeded();
    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2})) << "drawn again in place, the row asks nothing";

    // Scrolling to the top and back to the end brings the loading row back and asks page 2 again.
    // That gives 3, then 4 asks in all.
    for (long long asked : {3, 4}) {
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        scrollToEnd(*screen);
        ASSERT_TRUE(settled());
        EXPECT_EQ(pagesAsked().size(), static_cast<std::size_t>(asked)) << "scrolled away and back, it asks again";
    }
    // Every ask after the first page is for page 2 again: 1, 2, 2, 2.
    EXPECT_EQ(pagesAsked().back(), 2);
    // The third ask for page 2 gets a full page: 10 + 10 messages plus the loading row make 21.
    EXPECT_EQ(rows(*screen), 21) << "the third ask was answered";
}

TEST_F(OlderMessageListTest, OpeningMarksTheMessageRead) {
    auto screen = open();
    ASSERT_TRUE(screen);
    const std::string before = storedCount();
    auto cell = std::dynamic_pointer_cast<YVMessageTableViewCell>(
        screen->table.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // The cell's img shows before the message is opened and is hidden after.
    EXPECT_FALSE(cell->img.lock()->isHidden());
    ASSERT_TRUE(driver.tap(cell));
    auto detail = std::dynamic_pointer_cast<YVMessageDetailViewController>(top());
    ASSERT_TRUE(detail);
    // The detail gets the row's own dictionary, and editRead is sent with the same id.
    EXPECT_EQ(detail->dic["id"], screen->data().at(0)["id"]);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("sysmsg/editRead").back()["id"], screen->data().at(0)["id"]);

    navigation()->popViewControllerAnimated(false);
    driver.step(0.5);
    cell = std::dynamic_pointer_cast<YVMessageTableViewCell>(
        screen->table.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->img.lock()->isHidden());
    // Opening one message lowers the stored count by one.
    EXPECT_EQ(std::stoi(storedCount()), std::stoi(before) - 1);
}

class OlderMessageDetailTest : public qd::test::MessageScreenTest {
protected:
    // setDic and setIspush run before the push, so both are in place when the screen loads and
    // asks.
    std::shared_ptr<YVMessageDetailViewController> open(const fnd::Value& message, bool ispush = false) {
        auto screen =
            push<YVMessageDetailViewController>("YVMessageDetailViewController", [&](YVMessageDetailViewController& s) {
                s.setDic(message);
                s.setIspush(ispush);
            });
        EXPECT_TRUE(settled());
        return screen;
    }
    // suggestionId is added only when one is given. The default nil value leaves the key out.
    static fnd::Value message(long type, long id, fnd::Value suggestionId = {}) {
        fnd::Dictionary dictionary{{"type", type}, {"id", id}, {"title", "回复"}};
        if (!suggestionId.isNil()) dictionary.set("suggestionId", suggestionId);
        return fnd::Value(std::move(dictionary));
    }
};

TEST_F(OlderMessageDetailTest, AFeedbackAnswerShowsItsTwoPicturesBetweenTheBlocks) {
    auto screen = open(message(4, 9, 501));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->jiucuoType.lock()->text(), "意见反馈");
    EXPECT_TRUE(screen->seeBtn.lock()->isHidden());
    // When not pushed, the answer is asked by suggestionId 501, not by the message id 9.
    EXPECT_EQ(sent("suggestion/back").back()["id"], fnd::Value(501));
    EXPECT_EQ(screen->jiucuoCount.lock()->text(), "做题页面的字太小了，希望可以调大字号。");
    EXPECT_EQ(screen->huifuContent.lock()->text(), "感谢您的建议！新版本已支持在设置中调整字号。");
    // rfind with start 0 returns 0 only when the text begins with the prefix.
    EXPECT_EQ(screen->jiucuoDate.lock()->text().rfind("提交于", 0), 0u);
    EXPECT_NE(screen->huifuDate.lock()->text().find("日"), std::string::npos);

    auto strip = screen->imgView.lock();
    auto sentBlock = screen->jiucuoView.lock();
    auto answer = screen->huifuView.lock();
    EXPECT_FALSE(strip->isHidden());
    // The strip is 80 high and starts where the sent block ends. The answer starts 80 below that,
    // and the sent block is 45 taller than its text label.
    EXPECT_EQ(strip->frame().height(), 80);
    EXPECT_EQ(strip->frame().origin.y, sentBlock->frame().height());
    EXPECT_EQ(answer->frame().origin.y, sentBlock->frame().height() + 80) << "blocks do not overlap";
    EXPECT_EQ(sentBlock->frame().height(), screen->jiucuoCount.lock()->frame().height() + 45);
    for (long tag : {1L, 2L, 3L}) {
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(strip->viewWithTag(tag));
        ASSERT_TRUE(picture);
        // Tags 1 to 3 hold the picture views. The answer has two pictures, so only tag 3 is
        // hidden.
        EXPECT_EQ(picture->isHidden(), tag == 3) << tag;
    }
    // The first picture loads asynchronously, so the test waits for it.
    EXPECT_TRUE(waitFor([&] {
        auto first = std::dynamic_pointer_cast<ui::ImageView>(strip->viewWithTag(1));
        return first->image() != nullptr;
    }));
}

TEST_F(OlderMessageDetailTest, APushedFeedbackAsksByItsIdOnceThenBySuggestionId) {
    auto pushed = open(message(4, 77, 501), true);
    ASSERT_TRUE(pushed);
    // A pushed message first asks by its own id, 77.
    EXPECT_EQ(sent("suggestion/back").back()["id"], fnd::Value(77));
    // A second appearance asks by suggestionId 501 instead and fills the answer.
    pushed->viewWillAppear(false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("suggestion/back").back()["id"], fnd::Value(501));
    EXPECT_EQ(pushed->huifuContent.lock()->text(), "感谢您的建议！新版本已支持在设置中调整字号。");
}

TEST_F(OlderMessageDetailTest, CorrectionsOpenTheQuestionOrTheLesson) {
    auto question = open(message(1, 8));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->jiucuoType.lock()->text(), "题目纠错");
    EXPECT_TRUE(question->imgView.lock()->isHidden());
    // A question correction has no pictures, so the strip is hidden and takes no height.
    EXPECT_EQ(question->imgView.lock()->frame().height(), 0);
    ASSERT_TRUE(driver.tapText("查看试题"));
    driver.step(1);
    auto analysis = std::dynamic_pointer_cast<YVFuXiNoteDetailViewController>(top());
    ASSERT_TRUE(analysis);
    // reqType "1" and question id "10001" come from the sample server's answer for this
    // correction.
    EXPECT_EQ(analysis->reqType, "1");
    EXPECT_EQ(analysis->questionId, "10001");

    auto lesson = open(message(2, 7));
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->jiucuoType.lock()->text(), "讲解纠错");
    ASSERT_TRUE(driver.tapText("查看讲解"));
    driver.step(1);
    auto page = std::dynamic_pointer_cast<YVFuXiJiangjieViewController>(top());
    ASSERT_TRUE(page);
    // A lesson correction opens the lesson page with reqType "3" and resolveId "5203".
    EXPECT_EQ(page->reqType, "3");
    EXPECT_EQ(page->resolveId, "5203");
}

}  // namespace
