// The comment list and the comment editor against the sample server: pages
// of ten with the loading row, one page request at a time, the pull that
// starts again, row heights from the text; the editor's counter, its emoji
// rule, the submit rules, and a comment the server refuses keeping its text.
#include <gtest/gtest.h>

#include <string>

#include "core/QXSimpleAPI.h"
#include "account/news/YVCommListTableViewCell.h"
#include "account/news/YVCommentListViewController.h"
#include "account/news/YVCommentRules.h"
#include "account/news/YVLoadingRowCell.h"
#include "account/news/YVWritePinglunViewController.h"
#include "platform/ui/Keyboard.h"
#include "tests/home/news/NewsScreenTest.h"
#include "tests/support/FailedReplies.h"

namespace {

using qd::test::SampleReply;
using ui::StatusHUD;

// Tests of the comment list share this fixture. Its helpers open the screen for one news id and
// read back the row count and the page numbers that were requested.
class CommentListTest : public qd::test::NewsScreenTest {
protected:
    // Sets the news id in the configure callback given to push, then waits for settled so the
    // first page's reply is in. A failed settle is only an EXPECT, so the screen is still returned
    // to the test.
    std::shared_ptr<YVCommentListViewController> open(const std::string& newsId) {
        auto screen = push<YVCommentListViewController>(
            "YVCommentListViewController", [&](YVCommentListViewController& s) { s.setNewsInfoId(newsId); });
        EXPECT_TRUE(settled());
        return screen;
    }
    // Only section 0 is counted. The screen holds its table weakly, so each read locks it first.
    static long rows(const YVCommentListViewController& screen) {
        return screen.table.lock()->numberOfRowsInSection(0);
    }
    // Brings the last row into view, which makes its cell.
    void scrollToEnd(const YVCommentListViewController& screen) {
        auto table = screen.table.lock();
        long last = table->numberOfRowsInSection(0) - 1;
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(last, 0), ui::TableViewScrollPosition::Bottom, false);
        // Laying out at once creates the last row's cell during this call. That is how the loading
        // row gets made and asks for its page.
        table->layoutIfNeeded();
    }
    // Returns the "page" field of each comment/list request in the order recorded. For example,
    // after a pull it gives {"1","2","1","2"}.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        for (const auto& data : sent("comment/list")) pages.push_back(data["page"].stringValue());
        return pages;
    }
};

// Worked through with 23 comments. Page 1 gives 10 rows plus the loading row, so 11 rows. Showing
// row 10 asks for page 2, giving 20 plus the loading row, so 21. Page 3 brings only 3, so the list
// ends at 23 rows.
TEST_F(CommentListTest, PagesOfTenEndWithTheLoadingRowThatAsksTheNextPage) {
    auto screen = open("2101");  // 23 comments
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "查看评论");
    EXPECT_EQ(rows(*screen), 11);
    // Page and size are sent as strings next to the news id.
    EXPECT_EQ(sent("comment/list").front(),
              fnd::Value(fnd::Dictionary{{"page", "1"}, {"size", "10"}, {"newsInfoId", "2101"}}));

    scrollToEnd(*screen);
    auto loading = screen->table.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(10, 0));
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->reuseIdentifier(), YVLoadingRowCell::kIdentifier);
    // The loading cell's label is found by tag 2 in its content view. The cast gives null if that
    // view is not a Label.
    auto label = std::dynamic_pointer_cast<ui::Label>(loading->contentView()->viewWithTag(2));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "正在载入...");
    // Settling after the loading cell is made lets page 2's reply arrive before the rows are
    // counted.
    ASSERT_TRUE(settled());
    EXPECT_EQ(rows(*screen), 21);

    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    EXPECT_EQ(rows(*screen), 23) << "a page of three ends the loading row";
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CommentListTest, ShortFirstPageHasNoLoadingRow) {
    auto screen = open("2103");  // 9 comments
    ASSERT_TRUE(screen);
    EXPECT_EQ(rows(*screen), 9);
}

TEST_F(CommentListTest, LoadingRowAsksOncePerReplyAndAnEmptyPageKeepsIt) {
    // A full first page of 10 still gets a loading row, because a page of exactly ten cannot tell
    // whether more follow.
    auto screen = open("2102");  // exactly 10 comments
    ASSERT_TRUE(screen);
    ASSERT_EQ(rows(*screen), 11);

    // The half-second delay keeps page 2's request in flight while the table is reloaded below, so
    // the loading cell is made a second time during that request.
    server().setNextReply("comment/list", SampleReply::slow(0.5));
    scrollToEnd(*screen);
    screen->table.lock()->reloadData();  // the loading row made again while page 2 is on its way
    screen->table.lock()->layoutIfNeeded();
    ASSERT_TRUE(settled());
    // Advancing the driver a second lets the delayed reply arrive.
    driver.step(1);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"})) << "one request in flight";
    EXPECT_EQ(rows(*screen), 11) << "an empty page 2 keeps the list and its loading row";

    // This is the pull action. It starts again from page 1, and then the loading row may ask for
    // page 2 once more.
    screen->myTableViewLoadDataAgain();
    ASSERT_TRUE(settled());
    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "1", "2"})) << "after a pull it asks page 2 again";
}

// A page 2 that brings nothing (empty, or refused every time): the loading
// row drawn again in place asks nothing more; scrolled away and back it asks
// once more, and so does the candidate's pull.
TEST_F(CommentListTest, AfterAnEmptyOrRefusedPageTheLoadingRowAsksAgainOnlyWhenShownAnewOrPulled) {
    // Both passes run in one test. The server is reset each time so that the refusals queued in
    // the refused pass do not carry over.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "empty");
        server().reset();
        if (refused) {
            // The zero-delay reply goes first, so page 1 still arrives. Only the page 2 requests
            // after it meet the twenty refusals.
            auto replies = qd::test::refusals(20);
            replies.insert(replies.begin(), SampleReply::slow(0));
            server().setNextReplies("comment/list", replies);
        }
        auto screen = open("2102");  // exactly 10 comments: page 2 is empty
        ASSERT_TRUE(screen);
        scrollToEnd(*screen);
        ASSERT_TRUE(settled());
        EXPECT_EQ(rows(*screen), 11) << "the loading row stays";
        auto table = screen->table.lock();
        // Time passes with the loading row still on screen. The reload then remakes its cell in
        // place, which must not count as a new showing.
        driver.step(3);
        table->reloadData();
        table->layoutIfNeeded();
        scrollToEnd(*screen);
        ASSERT_TRUE(settled());
        EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"})) << "on screen all along, it asks nothing more";

        // Each round scrolls to the top, which takes the loading row off screen, then back to the
        // end. That adds one page 2 request: 3 after the first round, 4 after the second.
        for (int shown = 1; shown <= 2; ++shown) {
            SCOPED_TRACE(shown);
            table->setContentOffset({0, 0});
            table->layoutIfNeeded();
            scrollToEnd(*screen);
            ASSERT_TRUE(settled());
            EXPECT_EQ(pagesAsked().size(), 2u + shown) << "scrolled back into view, it asks page 2 again";
            EXPECT_EQ(pagesAsked().back(), "2");
            EXPECT_EQ(rows(*screen), 11);
        }
        // After the two rounds there are 4 requests, and the pull adds page 1 to make 5. Because
        // the offset is at the top, page 1's new loading row is not on screen and asks for
        // nothing.
        table->setContentOffset({0, 0});  // a pull starts at the top
        screen->myTableViewLoadDataAgain();
        ASSERT_TRUE(settled());
        EXPECT_EQ(pagesAsked().size(), 5u);
        EXPECT_EQ(pagesAsked().back(), "1") << "the pull asks page 1";
        // The screen is popped and time advanced, so the next pass opens a fresh screen.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(CommentListTest, APullStartsAgainFromPageOne) {
    auto screen = open("2101");
    ASSERT_TRUE(screen);
    scrollToEnd(*screen);
    ASSERT_TRUE(settled());
    ASSERT_GE(rows(*screen), 21);
    screen->table.lock()->setContentOffset({0, 0});  // a pull starts at the top

    screen->myTableViewLoadDataAgain();
    ASSERT_TRUE(settled());
    EXPECT_EQ(rows(*screen), 11) << "page 1 replaces what was shown";
    // A false reloading() shows that the pull's refreshing state ended once page 1 came.
    EXPECT_FALSE(screen->table.lock()->reloading());
}

TEST_F(CommentListTest, RowsShowTheCommentAtItsMeasuredHeight) {
    auto screen = open("2101");
    ASSERT_TRUE(screen);
    // One line is measured with the list's font, 16 pt system, at width 255. A row is that text
    // height plus 52.
    double line = QXSimpleAPI::getContentSizeWithText("好", ui::Font::systemFontOfSize(16), {255, 2000}).height;
    std::string longText(60, 'x');
    // 60 Latin letters plus 40 repeats of a five-character phrase, 260 characters in all, which
    // must wrap past three lines at width 255.
    for (int i = 0; i < 40; ++i) longText += "很长的评论";
    EXPECT_DOUBLE_EQ(YVCommentListViewController::commentRowHeight("好"), line + 52);
    EXPECT_GT(YVCommentListViewController::commentRowHeight(longText), 3 * line + 52) << "long text wraps at 255";

    auto cell = std::dynamic_pointer_cast<YVCommListTableViewCell>(
        screen->table.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // The first loaded record drives row 0. The cell's fields are compared with that record's
    // nickname and text.
    fnd::Value first = screen->pages.records().front();
    EXPECT_EQ(cell->name.lock()->text(), first["nickname"].stringValue());
    EXPECT_EQ(cell->name.lock()->textColor(), ui::Color::hex(0x23ACC4));
    EXPECT_EQ(cell->date.lock()->text(), "11-30 20:00") << "12:00 UTC in Shanghai";
    EXPECT_EQ(cell->ego.lock()->layer().cornerRadius(), 19);
    auto content = cell->content.lock();
    // The content label starts at (55, 40). Its height plus 52 must equal commentRowHeight for the
    // same text, so the label and the row use one measurement.
    EXPECT_EQ(content->frame().origin, (ui::Point{55, 40}));
    EXPECT_DOUBLE_EQ(content->frame().height() + 52,
                     YVCommentListViewController::commentRowHeight(first["newsCommentText"].stringValue()));
}

// Each editor test starts with the editor pushed for news 2104 and its text view holding the
// keyboard.
class CommentEditorTest : public qd::test::NewsScreenTest {
protected:
    void SetUp() override {
        NewsScreenTest::SetUp();
        // If the base setup failed fatally, nothing is pushed.
        if (HasFatalFailure()) return;
        editor = push<YVWritePinglunViewController>("YVWritePinglunViewController",
                                                    [](YVWritePinglunViewController& s) { s.setNewsInfoId("2104"); });
        ASSERT_TRUE(editor);
        text = editor->textView.lock();
        ASSERT_TRUE(text->becomeFirstResponder());
        // Advancing a second lets the keyboard show before any test reads keyBoardHeight or the
        // text view's frame.
        driver.step(1);
    }
    std::string counter() { return editor->wordNumLable.lock()->text(); }
    void submit() {
        // Submit is called with a null sender. The short step lets what it posts be processed
        // before the checks.
        editor->submit(nullptr);
        driver.step(0.1);
    }

    std::shared_ptr<YVWritePinglunViewController> editor;
    std::shared_ptr<ui::TextView> text;
};

TEST_F(CommentEditorTest, CounterAndPlaceholder) {
    EXPECT_EQ(editor->title, "写评论");
    EXPECT_EQ(text->placeholder(), "请输入...");
    EXPECT_EQ(text->visibleText(), "请输入...");
    struct Case {
        std::size_t length;
        const char* counter;
    };
    // The limit is 500. 499 letters leave 1; at exactly 500 the counter already switches to the
    // over form showing 0; 503 shows 3 over.
    for (const Case& c :
         {Case{0, "还可以输入500字"}, Case{499, "还可以输入1字"}, Case{500, "已超出0字"}, Case{503, "已超出3字"}}) {
        text->setText("");
        text->insertText(std::string(c.length, 'a'));
        // In the zero case, the text is emptied by an edit, so the counter is recomputed from an
        // empty text.
        if (c.length == 0) text->deleteBackward();
        EXPECT_EQ(counter(), c.counter) << c.length;
    }
}

TEST_F(CommentEditorTest, TheKeyboardMakesRoomAndEmojiAreRefused) {
    ASSERT_TRUE(ui::Keyboard::isVisible());
    EXPECT_EQ(editor->keyBoardHeight, static_cast<int>(ui::Keyboard::kHeight));
    // The text view sits 33 below the top, full width, and stops where the keyboard begins.
    EXPECT_EQ(text->frame(), (ui::Rect{0, 33, 320, editor->view()->bounds().height() - ui::Keyboard::kHeight - 33}));

    text->insertText("好");
    // An edit that holds an emoji is dropped whole. The text keeps what it had before.
    text->insertText("😀");
    EXPECT_EQ(text->text(), "好") << "an edit holding emoji counts as the emoji keyboard";
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "暂不支持表情输入"));
    EXPECT_FALSE(text->isFirstResponder()) << "the keyboard closes";

    ASSERT_TRUE(text->becomeFirstResponder());
    // Even a plain character is refused while the keyboard language is "emoji" or empty.
    text->primaryLanguage = "emoji";
    text->insertText("啊");
    EXPECT_EQ(text->text(), "好");
    text->primaryLanguage = "";
    text->insertText("啊");
    EXPECT_EQ(text->text(), "好") << "a keyboard without a language is taken for the emoji one";
}

TEST_F(CommentEditorTest, SubmitRules) {
    struct Case {
        std::string text;
        const char* refusal;
        std::string left;
    };
    // Refusals worked through. An emoji-only text counts as empty, and the editor is left blank.
    // Spaces alone count as empty, but they stay in the editor. 500 characters are refused as too
    // long, whether ASCII or mixed with a CJK character.
    const Case cases[] = {
        {"", YVCommentRules::kEmptyMessage, ""},
        {" \n\t", YVCommentRules::kEmptyMessage, " \n\t"},
        {"😀👍🏽", YVCommentRules::kEmptyMessage, ""},
        {std::string(500, 'a'), YVCommentRules::kTooLongMessage, std::string(500, 'a')},
        {"好" + std::string(499, 'a'), YVCommentRules::kTooLongMessage, "好" + std::string(499, 'a')},
    };
    for (const auto& c : cases) {
        text->setText(c.text);
        submit();
        EXPECT_TRUE(shows(StatusHUD::Kind::Error, c.refusal)) << c.text.substr(0, 12) << " → " << status();
        EXPECT_EQ(text->text(), c.left);
    }
    ASSERT_TRUE(settled());
    // None of the refused submits reached the server.
    EXPECT_TRUE(sent("comment/add").empty());

    // The emoji is removed before the length check and before sending, which brings the text under
    // the limit.
    text->setText(" 分析到位👍 " + std::string(492, 'a'));  // 499 units once the emoji goes
    submit();
    // An accepted comment closes the editor.
    ASSERT_TRUE(runUntil([&] { return top() != editor; }));
    EXPECT_TRUE(shows(StatusHUD::Kind::Success, "评论成功！"));
    ASSERT_EQ(sent("comment/add").size(), 1u);
    EXPECT_EQ(sent("comment/add")[0]["newsCommentText"].stringValue(), " 分析到位 " + std::string(492, 'a'))
        << "white space at the ends is kept";
}

TEST_F(CommentEditorTest, OnlyAnAcceptedCommentClosesTheEditor) {
    // A refusal with respCode 301 shows the server's own respDesc.
    SampleReply refused =
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "301"}, {"respDesc", "评论过于频繁"}}));
    // An HTTP 500 with a non-JSON body stands for a reply that cannot be read.
    SampleReply broken;
    broken.status = 500;
    broken.raw = "oops";
    server().setNextReplies("comment/add", {refused, broken});

    text->setText("这篇分析很到位");
    submit();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "评论过于频繁")) << status();
    EXPECT_EQ(top(), editor);
    // The editor stays open, and the typed text survives the refusal so it can be sent again.
    EXPECT_EQ(text->text(), "这篇分析很到位");

    submit();
    ASSERT_TRUE(settled());
    // An unreadable reply falls back to the generic network message.
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "网络异常，请稍后再试...")) << status();
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(text->text(), "这篇分析很到位");
}

}  // namespace
