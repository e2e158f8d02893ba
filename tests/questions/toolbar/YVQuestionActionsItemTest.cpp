// The question actions' item forms, which the lesson pages, the note detail
// and the mock analyses act through: what the favourite request names for
// a question and a lesson, one request at a time, and the answer handed
// on even when the actions have gone with their screen.
#include <gtest/gtest.h>

#include <optional>

#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using Item = YVQuestionActions::Item;

struct ParametersCase {
    const char* name;
    const char* typ;
    bool favourite;
    fnd::Value expected;
};
void PrintTo(const ParametersCase& c, std::ostream* os) { *os << c.name; }

class FavouriteParametersTest : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(FavouriteParametersTest, NameTheItemByItsKindAndTheFavouriteByItsId) {
    const auto& c = GetParam();
    Item item;
    item.typ = c.typ;
    item.id = "77";
    item.moduleId = "5";
    item.favourite = c.favourite;
    item.rememberId = "901";
    EXPECT_EQ(YVQuestionActions::favouriteParameters(item), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FavouriteParametersTest,
    ::testing::Values(
        ParametersCase{"questionAdded", "0", false,
                       fnd::Dictionary{{"typ", "0"}, {"questionId", "77"}, {"moduleId", "5"}, {"favoriteId", ""}}},
        ParametersCase{"lessonAdded", "1", false,
                       fnd::Dictionary{{"typ", "1"}, {"resolveId", "77"}, {"moduleId", "5"}, {"favoriteId", ""}}},
        // A cancel names a lesson as "questionId" too, and the favourite record as "id".
        ParametersCase{"questionCancelled", "0", true,
                       fnd::Dictionary{{"typ", "0"}, {"questionId", "77"}, {"moduleId", "5"}, {"id", "901"}}},
        ParametersCase{"lessonCancelled", "1", true,
                       fnd::Dictionary{{"typ", "1"}, {"questionId", "77"}, {"moduleId", "5"}, {"id", "901"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class QuestionActionsItemTest : public qd::test::ToolbarTest {
protected:
    Item bankItem() {
        Item item;
        item.id = bankQuestions(1).array().front()["questionId"].stringValue();
        item.moduleId = "1";
        return item;
    }
};

TEST_F(QuestionActionsItemTest, OneAtATimeSendsNothingWhileARequestIsOut) {
    auto actions = YVQuestionActions::forItems();
    const Item item = bankItem();
    const std::size_t before = requestCount("remember/addOrCancelReme");
    int answers = 0;
    EXPECT_TRUE(actions->sendFavourite(item, [&](const ServerAnswer&) { ++answers; }));
    EXPECT_TRUE(actions->favouriteInFlight());
    EXPECT_FALSE(actions->sendFavourite(item, [&](const ServerAnswer&) { ++answers; }));
    ASSERT_TRUE(runUntil([&] { return answers == 1 && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), before + 1);
    EXPECT_FALSE(actions->favouriteInFlight());
    // The next tap is sent again.
    EXPECT_TRUE(actions->sendFavourite(item, nullptr));
    ASSERT_TRUE(runUntil([&] { return !actions->favouriteInFlight() && networkIdle(); }));
}

// The favourite is free again as its answer is handled: a screen that reads
// its item again meanwhile keeps nothing out (a reading can take a minute).
TEST_F(QuestionActionsItemTest, TheNextFavouriteMayGoAsTheAnswerIsHandled) {
    auto actions = YVQuestionActions::forItems();
    const Item item = bankItem();
    std::optional<bool> outWhileAnswered;
    ASSERT_TRUE(actions->sendFavourite(item, [&](const ServerAnswer&) {
        outWhileAnswered = actions->favouriteInFlight();
        EXPECT_TRUE(actions->sendFavourite(item, nullptr)) << "a tap while the item is read again";
    }));
    ASSERT_TRUE(
        runUntil([&] { return outWhileAnswered.has_value() && !actions->favouriteInFlight() && networkIdle(); }));
    EXPECT_FALSE(*outWhileAnswered);
}

TEST_F(QuestionActionsItemTest, TheAnswerReachesItsCallbackAfterTheActionsHaveGone) {
    auto actions = YVQuestionActions::forItems();
    bool answered = false;
    ASSERT_TRUE(actions->sendFavourite(bankItem(), [&](const ServerAnswer& answer) { answered = answer.ok(); }));
    actions.reset();
    EXPECT_TRUE(runUntil([&] { return answered && networkIdle(); }));
}

}  // namespace
