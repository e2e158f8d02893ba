// The question screens' 收藏 against the sample server while the question is
// read again after a favourite: the server has taken the cancel, and a
// favourite sent before "question/getOne" has been answered could see that
// reading land after its own answer with the question as it was before it
// (a favourite again, the next tap a cancel refused: "收藏不存在"). The tap
// sends nothing; once the question has been read again, 收藏 files it anew.
#include <gtest/gtest.h>

#include "tests/practice/toolbar/FavouriteButtons.h"
#include "tests/questions/toolbar/ToolbarTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

class FavouriteReadBackTest : public qd::test::ToolbarTest {
protected:
    template <class Screen>
    std::shared_ptr<ui::View> favouriteButton(Screen& screen) {
        return qd::test::favouriteButton(driver, screen);
    }

    template <class Screen>
    void cancelReadBackThenFileAgain(Screen& screen) {
        auto shownIsFavourite = [&] {
            auto record = screen.questionOnScreen();
            return record && YVQuestionActions::isFavourite(*record);
        };
        // The screens share the bank's questions: one may be a favourite already.
        if (!shownIsFavourite()) {
            ASSERT_TRUE(driver.tap(favouriteButton(screen)));
            ASSERT_TRUE(runUntil([&] { return shownIsFavourite() && networkIdle(); })) << "filed and read again";
        }

        const std::size_t sent = requestCount("remember/addOrCancelReme");
        const std::size_t reads = requestCount("question/getOne");
        qd::test::holdNextReplies(server(), "question/getOne", {SampleReply::slow(0)});
        ASSERT_TRUE(driver.tap(favouriteButton(screen)));
        ASSERT_TRUE(serverReaches([&] { return requestCount("question/getOne") == reads + 1; }))
            << "the cancel answered, the question being read again";
        ASSERT_TRUE(driver.tap(favouriteButton(screen)));
        EXPECT_EQ(ServerRequest::inFlight(), 1) << "only the question read again";

        ASSERT_EQ(qd::test::releaseHeld(server(), "question/getOne"), 1);
        ASSERT_TRUE(runUntil([&] { return !shownIsFavourite() && networkIdle(); }));
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), sent + 1) << "one cancel";
        EXPECT_NE(status(), "收藏不存在");

        ASSERT_TRUE(driver.tap(favouriteButton(screen)));
        ASSERT_TRUE(runUntil([&] { return shownIsFavourite() && networkIdle(); })) << "filed anew";
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), sent + 2);
    }
};

TEST_F(FavouriteReadBackTest, ATapWhileTheQuestionIsReadAgainSendsNothing) {
    {
        SCOPED_TRACE("practice");
        auto practice = openPractice();
        cancelReadBackThenFileAgain(*practice);
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "test");
        auto timed = openTimed(paper);
        ASSERT_TRUE(timed);
        cancelReadBackThenFileAgain(*timed);
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace
