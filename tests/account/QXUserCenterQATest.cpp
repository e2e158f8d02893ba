// The frequently asked questions against the sample server's 45 questions:
// the first page and the footer, the next page appended, a refresh replacing
// the list, a refused page keeping it, the rows as tall as their answers, the
// way on to feedback, and the answers' HTML made into styled text.
#include <gtest/gtest.h>

#include "account/QXQuestionModel.h"
#include "account/QXUserCenter_QACell.h"
#include "account/QXUserCenter_QAViewController.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

using qd::test::dict;

class QXUserCenterQATest : public qd::test::LoginFlowTest {
protected:
    // The screen pushed, its first page arrived.
    std::shared_ptr<QXUserCenter_QAViewController> pushQA() {
        auto screen = QXUserCenter_QAViewController::newThis<QXUserCenter_QAViewController>();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        driver.step(1);
        // After one step, the header and footer must exist; returning null otherwise keeps callers
        // from locking empty pointers.
        EXPECT_TRUE(screen->header.lock() && screen->footer.lock());
        if (!screen->header.lock() || !screen->footer.lock()) return nullptr;
        // Waits until neither refresh control is running, which means the first page has been
        // handled.
        EXPECT_TRUE(runUntil([&] { return !isLoading(screen); }));
        return screen;
    }
    // Pulls up the footer as the user does at the end of the list and waits for the page.
    void loadNextPage(const std::shared_ptr<QXUserCenter_QAViewController>& screen) {
        auto footer = screen->footer.lock();
        ASSERT_TRUE(footer);
        std::size_t asked = requestCount("index/commonQuestion");
        // Starting the footer's refresh is what sends the next page request; the wait needs both a
        // new request and the end of loading, so the page is applied before this returns.
        footer->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return requestCount("index/commonQuestion") > asked && !isLoading(screen); }));
    }
    static bool isLoading(const std::shared_ptr<QXUserCenter_QAViewController>& screen) {
        return screen->header.lock()->isRefreshing() || screen->footer.lock()->isRefreshing();
    }
    fnd::Value lastPageAsked() {
        auto requests = server().requests("index/commonQuestion").array();
        // Gives the page field of the most recent question request, or an empty value when nothing
        // has been asked yet.
        return requests.empty() ? fnd::Value() : requests.back()["data"]["page"];
    }
    static std::string question(const std::shared_ptr<QXUserCenter_QAViewController>& screen, std::size_t index) {
        return screen->models().at(index)->question.stringValue();
    }
    bool hudShows(const std::string& text) {
        // Searches the view tree for a progress HUD whose details text matches, because the
        // refusal text is shown there.
        return driver.find([&](const ui::View& view) {
            auto hud = dynamic_cast<const ui::ProgressHUD*>(&view);
            return hud && hud->detailsLabelText() == text;
        }) != nullptr;
    }
};

TEST_F(QXUserCenterQATest, TheFirstPageShowsTwentyQuestionsAndTheFooter) {
    auto screen = pushQA();
    ASSERT_TRUE(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(1));
    // The first page holds 20 of the 45 questions, and each question gets its own section with a
    // single row.
    ASSERT_EQ(screen->models().size(), 20u);
    auto table = screen->tableView.lock();
    EXPECT_EQ(table->numberOfSections(), 20);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(screen->footer.lock()->isHidden());

    auto cell = std::dynamic_pointer_cast<QXUserCenter_QACell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->qLabel.lock()->text(), question(screen, 0));
    EXPECT_EQ(cell->aLabel.lock()->attributedText().string(), screen->models()[0]->anwerAttributedString().string());
    // The row holds the whole answer: question and answer one under the other, none cut.
    auto q = cell->qLabel.lock(), a = cell->aLabel.lock();
    EXPECT_GE(a->frame().minY(), q->frame().maxY());
    EXPECT_GE(cell->bounds().height(), a->frame().maxY());
    // The half-point tolerance lets the fitted height differ from the label's frame by rounding
    // without failing.
    EXPECT_GE(a->frame().height(), a->sizeThatFits({a->frame().width(), 0}).height - 0.5);

    // Tapping a row only removes the highlight.
    ASSERT_TRUE(driver.tap(cell));
    driver.step(1);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(top(), screen);
}

TEST_F(QXUserCenterQATest, AShortFirstPageLeavesTheFooterHidden) {
    fnd::Array nineteen;
    // Nineteen entries are one fewer than a full page of 20, and this short page must leave the
    // footer hidden.
    for (int i = 0; i < 19; ++i) nineteen.push_back(dict({{"question", "问"}, {"anwer", "<p>答</p>"}}));
    server().setNextReply("index/commonQuestion",
                          SampleReply::withBody(dict(
                              {{"respCode", "000"}, {"data", dict({{"commonQuestionList", fnd::Value(nineteen)}})}})));
    auto screen = pushQA();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->models().size(), 19u);
    EXPECT_TRUE(screen->footer.lock()->isHidden());
}

TEST_F(QXUserCenterQATest, TheFooterAppendsTheNextPageAndARefreshStartsAgain) {
    auto screen = pushQA();
    ASSERT_TRUE(screen);
    std::string first = question(screen, 0);

    loadNextPage(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(2));
    ASSERT_EQ(screen->models().size(), 40u);
    EXPECT_EQ(question(screen, 0), first);
    EXPECT_NE(question(screen, 20), first);
    EXPECT_EQ(screen->tableView.lock()->numberOfSections(), 40);

    // Pages 1 to 3 give 20, 20 and 5 questions; page 4 is empty, yet the next footer pull still
    // asks for page 5, so the page number moves on after an empty page.
    loadNextPage(screen);  // the last 5, then an empty page still counts as received
    EXPECT_EQ(screen->models().size(), 45u);
    loadNextPage(screen);
    EXPECT_EQ(screen->models().size(), 45u);
    loadNextPage(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(5));

    // The header asks for page 1 again and replaces the list, leaving 20 rows rather than 65, and
    // the footer then continues from page 2.
    screen->header.lock()->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return lastPageAsked() == fnd::Value(1) && !isLoading(screen); }));
    ASSERT_EQ(screen->models().size(), 20u);
    EXPECT_EQ(question(screen, 0), first);
    loadNextPage(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(2));
}

TEST_F(QXUserCenterQATest, ARefusedPageShowsTheServersTextAndIsAskedForAgain) {
    auto screen = pushQA();
    ASSERT_TRUE(screen);
    // Only the next reply is refused; the list keeps its 20 rows and the footer stops, and the
    // retry asks for page 2 again, not page 3, so only an accepted page moves the page number on.
    server().setNextReply("index/commonQuestion",
                          SampleReply::withBody(dict({{"respCode", "301"}, {"respDesc", "服务器繁忙"}})));
    loadNextPage(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(2));
    EXPECT_TRUE(hudShows("服务器繁忙"));
    EXPECT_EQ(screen->models().size(), 20u);
    EXPECT_FALSE(screen->footer.lock()->isRefreshing());

    loadNextPage(screen);
    EXPECT_EQ(lastPageAsked(), fnd::Value(2));
    EXPECT_EQ(screen->models().size(), 40u);
}

TEST_F(QXUserCenterQATest, TheButtonsLeadOnToFeedbackAndBack) {
    auto screen = pushQA();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tapIdentifier("qaFeedback"));
    driver.step(1);
    EXPECT_EQ(top()->title, "意见反馈");
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    ASSERT_EQ(top(), screen);
    // The back button must remove the screen from the top of the stack.
    ASSERT_TRUE(driver.tapIdentifier("qaBack"));
    driver.step(1);
    EXPECT_NE(top(), screen);
}

TEST(QXQuestionModelTest, TheAnswersHTMLBecomesGreyTextWithBoldColourAndLinks) {
    QXQuestionModel model;
    model.question = fnd::Value("忘记密码？");
    model.anwer = fnd::Value(
        "<p>先<b>验证</b>，再<span style=\"color:#e4393c\">改密</span><br>见<a "
        "href=\"https://e.example/a\">说明</a></p>");
    const auto& answer = model.anwerAttributedString();
    // The same address is returned on both calls, so the styled text is built once and kept.
    EXPECT_EQ(&answer, &model.anwerAttributedString());  // built once and kept
    // The tags are dropped, and br becomes a newline.
    EXPECT_EQ(answer.string(), "先验证，再改密\n见说明");

    // Attribute indexes count UTF-16 units.
    auto at = [&](const std::string& piece) {
        // The search gives a UTF-8 byte offset, and the AttributedString length turns it into
        // UTF-16 units; for example, 改密 starts at byte 15 but at index 5, since the five
        // characters before it take three bytes each.
        std::string before = answer.string().substr(0, answer.string().find(piece));
        return answer.attributesAtIndex(ui::AttributedString(before).length());
    };
    // Plain answer text is 14 points and grey; b makes bold text, a span's colour style sets its
    // colour, and an anchor's href becomes the link.
    EXPECT_EQ(at("先").font->pointSize, 14);
    EXPECT_EQ(at("先").foregroundColor, ui::Color::hex(0x787878));
    EXPECT_EQ(at("验证").font->weight, ui::FontWeight::Bold);
    EXPECT_EQ(at("改密").foregroundColor, ui::Color::hex(0xe4393c));
    EXPECT_EQ(at("说明").link, "https://e.example/a");
    EXPECT_EQ(model.questionAttributedString().string(), "忘记密码？");
    // A model with no answer gives empty styled text.
    EXPECT_EQ(QXQuestionModel().anwerAttributedString().string(), "");
}

}  // namespace
