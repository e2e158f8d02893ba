// Removal from the wrong-question book against the sample server: the list
// renumbered without the question, the screen left when none remains, a
// page not loaded yet asked for, refusals and failures, and positions held
// inside the shorter list.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "tests/practice/toolbar/ToolbarTest.h"

namespace {

using Kind = ui::StatusHUD::Kind;
using qd::test::ToolbarHostScreen;

class ToolbarWrongBookTest : public qd::test::ToolbarTest {
protected:
    // The wrong-book screen over `count` questions the demo user answered wrongly.
    std::shared_ptr<ToolbarHostScreen> openWrongBook(std::size_t count) {
        auto host = open(YVQuestionToolbar::Screen::Practice, true, count);
        fnd::Array details;
        for (const auto& record : host->records) {
            auto options = record->optionParts();
            std::size_t wrong = 0;
            while (wrong < options.size() && options[wrong]->isRight.integerValue() == 1) ++wrong;
            details.push_back(fnd::Dictionary{{"categoryId", "1011"},
                                              {"questionId", record->questionId},
                                              {"userChoice", std::to_string(wrong)},
                                              {"isRight", 0},
                                              {"doTime", 5}});
        }
        auto run = post("do/practice", fnd::Dictionary{{"doQuestion", fnd::Dictionary{{"id", ""}, {"moduleId", "1"}}},
                                                       {"doQuestionDetails", details}});
        EXPECT_EQ(run->reply["respCode"].integerValue(), 0);
        return host;
    }

    std::string idAt(const ToolbarHostScreen& host, std::size_t index) const {
        return host.records[index]->questionId.stringValue();
    }

    // Taps the delete button and waits for the reply's text.
    void tapDelete(ToolbarHostScreen& host) {
        ui::StatusHUD::dismiss();
        std::size_t before = requestCount("wrong/remove");
        ASSERT_TRUE(driver.tap(host.toolbar->bottomView()->viewWithTag(6)));
        ASSERT_TRUE(runUntil(
            [&] { return requestCount("wrong/remove") > before && networkIdle() && ui::StatusHUD::isVisible(); }));
        drainMainQueue();
    }
};

TEST_F(ToolbarWrongBookTest, AnAcceptedRemovalRenumbersTheListAndRedrawsThePageShown) {
    auto host = openWrongBook(3);
    const std::string first = idAt(*host, 0), removed = idAt(*host, 1), last = idAt(*host, 2);
    host->records[2]->note1->note = fnd::Value("记下了");
    host->currentIndex = 1;
    host->visiblePage = 1;

    tapDelete(*host);
    EXPECT_EQ(statusKind(), Kind::Success);
    EXPECT_EQ(status(), "删除成功！");
    EXPECT_EQ(lastRequestData("wrong/remove"), fnd::Value(fnd::Dictionary{{"questionId", removed}}));
    ASSERT_EQ(host->records.size(), 2u);
    EXPECT_EQ(idAt(*host, 0), first);
    EXPECT_EQ(idAt(*host, 1), last);
    EXPECT_EQ(host->questionCount, 2);
    EXPECT_EQ(host->calls, std::vector<std::string>{"replaceQuestionSlots 2"});
    // The page shown now holds the former third question, with its note.
    auto noteIcon = std::dynamic_pointer_cast<ui::ImageView>(host->toolbar->bottomView()->viewWithTag(11));
    ASSERT_TRUE(noteIcon);
    EXPECT_EQ(noteIcon->image(), ui::Image::imageNamed("footer_笔记_pressed.png"));
    EXPECT_EQ(top(), host);
}

TEST_F(ToolbarWrongBookTest, RemovingTheLastQuestionShownHoldsThePositionsInsideTheShorterList) {
    auto host = openWrongBook(3);
    host->currentIndex = 2;
    host->visiblePage = 2;  // the table's offset still reads the removed last page
    tapDelete(*host);
    ASSERT_EQ(host->records.size(), 2u);
    EXPECT_EQ(host->currentIndex, 1u);
    EXPECT_EQ(host->calls, std::vector<std::string>{"replaceQuestionSlots 2"}) << "the page shown is loaded";
}

TEST_F(ToolbarWrongBookTest, APageNotLoadedYetIsAskedForBehindABusyText) {
    auto host = openWrongBook(2);
    host->records.push_back(std::make_shared<YVXingCeDetail>());  // slot 3: its page has not arrived
    host->currentIndex = 1;
    host->visiblePage = 1;
    tapDelete(*host);
    ASSERT_EQ(host->records.size(), 2u);
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"replaceQuestionSlots 2", "reloadPageTable", "reloadQuestionList 1"}));
    EXPECT_EQ(statusKind(), Kind::Status);
    EXPECT_EQ(status(), "加载中");
}

TEST_F(ToolbarWrongBookTest, RemovingTheOnlyQuestionLeavesTheScreen) {
    auto host = openWrongBook(1);
    tapDelete(*host);
    driver.step(1);
    EXPECT_TRUE(host->records.empty());
    EXPECT_NE(top(), host);
}

TEST_F(ToolbarWrongBookTest, ARefusalShowsTheServersTextAndReloadsTheListAFailureKeepsIt) {
    auto host = openWrongBook(2);
    const std::string removed = idAt(*host, 0);
    tapDelete(*host);  // accepted
    host->records.insert(host->records.begin(), YVXingCeDetail::withDict(fnd::Dictionary{{"questionId", removed}}));
    host->calls.clear();

    tapDelete(*host);  // the server no longer has it in the book
    EXPECT_EQ(statusKind(), Kind::Error);
    EXPECT_EQ(status(), "该题不在错题本中");
    EXPECT_EQ(host->calls, std::vector<std::string>{"reloadQuestionList 1"});
    EXPECT_EQ(host->records.size(), 2u);

    host->calls.clear();
    server().setNextReply("wrong/remove", serverDown());
    tapDelete(*host);
    EXPECT_EQ(statusKind(), Kind::Error);
    EXPECT_EQ(status(), "删除失败！");
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(host->records.size(), 2u);
}

}  // namespace
