// Removal from the wrong-question book on the practice screen against the
// sample server: the slots renumbered without the question, the screen left
// when none remains, a page not loaded yet asked for, refusals and failures,
// and positions held inside the shorter list.
#include <gtest/gtest.h>

#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using Kind = ui::StatusHUD::Kind;

class WrongBookRemovalTest : public qd::test::ToolbarTest {
protected:
    // The wrong-question book of `wrong` questions the demo user answered
    // wrongly; `count` slots (more than `wrong` leaves slots whose page never comes).
    std::shared_ptr<YVXingCeLianXiDetailViewController> openWrongBook(std::size_t wrong, long count = 0) {
        answerWrongly(wrong);
        return openPractice(true, count ? count : static_cast<long>(wrong));
    }

    static std::string idAt(const YVXingCeLianXiDetailViewController& screen, long index) {
        auto record = screen.slots.recordAt(index);
        return record ? record->questionId.stringValue() : std::string();
    }

    // Taps the delete button and waits until its answer was handled.
    void tapDelete(YVXingCeLianXiDetailViewController& screen) {
        ui::StatusHUD::dismiss();
        std::size_t before = requestCount("wrong/remove");
        ASSERT_TRUE(driver.tap(screen.toolbar()->buttonFor("delete")));
        ASSERT_TRUE(waitFor([&] { return requestCount("wrong/remove") > before && networkIdle(); }));
        drainMainQueue();
    }
};

TEST_F(WrongBookRemovalTest, AnAcceptedRemovalRenumbersTheSlotsAndRedrawsThePageShown) {
    auto screen = openWrongBook(3);
    ASSERT_EQ(screen->slots.count(), 3);
    const std::string first = idAt(*screen, 0), removed = idAt(*screen, 1), last = idAt(*screen, 2);
    screen->slots.recordAt(2)->note1->note = fnd::Value("记下了");
    screen->jumpToSlot(1, false);
    driver.step(1);

    tapDelete(*screen);
    EXPECT_EQ(statusKind(), Kind::Success);
    EXPECT_EQ(status(), "删除成功！");
    EXPECT_EQ(lastRequestData("wrong/remove"), fnd::Value(fnd::Dictionary{{"questionId", removed}}));
    ASSERT_EQ(screen->slots.count(), 2);
    EXPECT_EQ(idAt(*screen, 0), first);
    EXPECT_EQ(idAt(*screen, 1), last);
    EXPECT_EQ(screen->questionCount, 2);
    // The page shown now holds the former third question, with its note.
    EXPECT_TRUE(screen->toolbar()->isLit("note"));
    EXPECT_EQ(screen->toolbar()->iconFor("note")->image(), ui::Image::imageNamed("footer_笔记_pressed.png"));
    EXPECT_EQ(top(), screen);
}

TEST_F(WrongBookRemovalTest, RemovingTheLastQuestionShownHoldsThePositionInsideTheShorterList) {
    auto screen = openWrongBook(3);
    screen->jumpToSlot(2, false);
    driver.step(1);
    const std::size_t pagesAsked = requestCount("question/getWrong");
    tapDelete(*screen);
    ASSERT_EQ(screen->slots.count(), 2);
    EXPECT_EQ(screen->currentIndexRow, 1);
    EXPECT_EQ(requestCount("question/getWrong"), pagesAsked) << "the page shown is loaded";
}

TEST_F(WrongBookRemovalTest, APageNotLoadedYetIsAskedFor) {
    auto screen = openWrongBook(2, 3);  // slot 3: its page never came
    screen->jumpToSlot(1, false);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    const std::size_t pagesAsked = requestCount("question/getWrong");
    tapDelete(*screen);
    ASSERT_EQ(screen->slots.count(), 2);
    EXPECT_EQ(requestCount("question/getWrong"), pagesAsked + 1) << "the slot shown is asked for";
    EXPECT_EQ(screen->currentPage, 1);
}

TEST_F(WrongBookRemovalTest, RemovingTheOnlyQuestionLeavesTheScreen) {
    auto screen = openWrongBook(1);
    tapDelete(*screen);
    driver.step(1);
    EXPECT_EQ(screen->slots.count(), 0);
    EXPECT_NE(top(), screen);
}

TEST_F(WrongBookRemovalTest, ARefusalShowsTheServersTextAndReloadsTheListAFailureKeepsIt) {
    auto screen = openWrongBook(2);
    // Removed elsewhere meanwhile: the server no longer has it in the book.
    auto elsewhere = post("wrong/remove", fnd::Dictionary{{"questionId", idAt(*screen, 0)}});
    ASSERT_EQ(elsewhere->reply["respCode"].integerValue(), 0);
    const std::size_t pagesAsked = requestCount("question/getWrong");

    tapDelete(*screen);
    // The refusal's text shows; the list is then asked for again, whose busy
    // box takes its place (the screen's own way of reloading).
    ASSERT_TRUE(runUntil([&] { return requestCount("question/getWrong") == pagesAsked + 1 && networkIdle(); }));
    EXPECT_EQ(screen->slots.count(), 2) << "nothing removed here";

    server().setNextReply("wrong/remove", serverDown());
    const std::size_t pagesBefore = requestCount("question/getWrong");
    tapDelete(*screen);
    EXPECT_EQ(statusKind(), Kind::Error);
    EXPECT_EQ(status(), "删除失败！");
    EXPECT_EQ(requestCount("question/getWrong"), pagesBefore);
    EXPECT_EQ(screen->slots.count(), 2);
}

}  // namespace
