// The question screens' 收藏 against the sample server while the question is
// read again after a favourite: 收藏 is free once the favourite's answer has
// come, and a tap acts on what that answer said. The reading after the
// first favourite, sent before the second one was answered, holds what the
// server had before the second: let go after it, it changes nothing (taken,
// it would turn the star back, and the next tap would send the second
// favourite's change again: a cancel refused "收藏不存在", or a question
// filed twice).
#include <gtest/gtest.h>

#include <string>

#include "tests/practice/toolbar/FavouriteButtons.h"
#include "tests/questions/toolbar/ToolbarTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

enum class Screen { Practice, Test, Paper };

struct ReadBackCase {
    const char* name;
    Screen screen;
    // The question is a favourite before the first tap (cancelled, then
    // filed again), else not (filed, then cancelled).
    bool filedFirst;
};

class FavouriteReadBackTest : public qd::test::ToolbarTest, public ::testing::WithParamInterface<ReadBackCase> {
protected:
    template <class Screen>
    void secondFavouriteWhileTheFirstIsReadAgain(Screen& screen, bool filedFirst) {
        auto shownIsFavourite = [&] {
            auto record = screen.questionOnScreen();
            return record && YVQuestionActions::isFavourite(*record);
        };
        auto tap = [&] { ASSERT_TRUE(driver.tap(qd::test::favouriteButton(driver, screen))); };
        // The screens share the bank's questions: one may be a favourite already.
        if (shownIsFavourite() != filedFirst) {
            tap();
            ASSERT_TRUE(runUntil([&] { return shownIsFavourite() == filedFirst && networkIdle(); }));
        }

        const std::size_t sent = requestCount("remember/addOrCancelReme");
        const std::size_t reads = requestCount("question/getOne");
        qd::test::holdNextReplies(server(), "question/getOne", {SampleReply::slow(0)});
        tap();
        ASSERT_TRUE(serverReaches([&] { return requestCount("question/getOne") == reads + 1; }))
            << "the first favourite answered, the question being read again";
        ASSERT_TRUE(runUntil([&] { return shownIsFavourite() != filedFirst; })) << "the first answer's star";
        tap();
        ASSERT_TRUE(runUntil([&] {
            return requestCount("remember/addOrCancelReme") == sent + 2 && shownIsFavourite() == filedFirst &&
                   ServerRequest::inFlight() == 1;
        })) << "the second favourite went and was answered while the first reading is out";

        ASSERT_EQ(qd::test::releaseHeld(server(), "question/getOne"), 1);
        ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
        EXPECT_EQ(shownIsFavourite(), filedFirst) << "the late reading changed nothing";
        EXPECT_EQ(qd::test::favouriteLit(screen), filedFirst);

        // The next tap follows the second answer: the opposite change, accepted.
        tap();
        ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == sent + 3 && networkIdle(); }));
        EXPECT_EQ(shownIsFavourite(), !filedFirst);
        EXPECT_NE(status(), "收藏不存在");
        EXPECT_NE(status(), "该题已收藏");
    }
};

TEST_P(FavouriteReadBackTest, ALateReadingOfTheFirstFavouriteLeavesTheSecondsStar) {
    const ReadBackCase& params = GetParam();
    if (params.screen == Screen::Practice) {
        auto practice = openPractice();
        secondFavouriteWhileTheFirstIsReadAgain(*practice, params.filedFirst);
        return;
    }
    auto timed = openTimed(params.screen == Screen::Paper);
    ASSERT_TRUE(timed);
    secondFavouriteWhileTheFirstIsReadAgain(*timed, params.filedFirst);
}

INSTANTIATE_TEST_SUITE_P(Screens, FavouriteReadBackTest,
                         ::testing::Values(ReadBackCase{"practiceCancelledThenFiled", Screen::Practice, true},
                                           ReadBackCase{"practiceFiledThenCancelled", Screen::Practice, false},
                                           ReadBackCase{"testCancelledThenFiled", Screen::Test, true},
                                           ReadBackCase{"paperFiledThenCancelled", Screen::Paper, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
