// The report analysis pager without a server: it opens on the question it
// was told (clamped to the questions it has), shows each question read-only
// with its recorded answer, switches to the wrong ones from its bar, shows
// the note and favourite of the question on show, refuses the lessons of a
// question without categories, and says so when it has nothing to show.
#include "exam/YVChengJiJieXiViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

// The stem is id × 10 with functionType 1. Options are id × 10 + 1 to + 4, and only the first is
// right. Entries in extra add keys or replace existing ones.
fnd::Value answeredQuestion(int id, const char* userChoice, const char* isRight, fnd::Dictionary extra = {}) {
    fnd::Array parts;
    parts.push_back(fnd::Dictionary{{"id", id * 10}, {"functionType", "1"}, {"contentType", "1"}, {"content", "题干"}});
    for (int i = 1; i <= 4; ++i) {
        parts.push_back(fnd::Dictionary{{"id", id * 10 + i},
                                        {"functionType", "2"},
                                        {"contentType", "1"},
                                        {"content", "选项" + std::to_string(i)},
                                        {"isRight", i == 1 ? "1" : "0"}});
    }
    fnd::Dictionary question{{"questionId", std::to_string(id)}, {"funcType", "2"},
                             {"questionTitleAnswers", parts},    {"questionResolve", "解析文字"},
                             {"userChoice", userChoice},         {"isRight", isRight}};
    for (const auto& [key, value] : extra) question.set(key, value);
    return fnd::Value(std::move(question));
}

using S = YVOptionState;

class YVChengJiJieXiViewControllerTest : public qd::test::QuestionPageTest {
protected:
    // Questions 101, 102, … answered right, wrong, right, …
    std::shared_ptr<YVChengJiJieXiViewController> open(int selected, int count) {
        // An even i is answered right with choice "0"; an odd i is wrong with choice "2". So 101
        // and 103 are right, and 102 and 104 are wrong.
        std::vector<YVXingCeDetailPtr> questions;
        for (int i = 0; i < count; ++i)
            questions.push_back(
                YVXingCeDetail::withDict(answeredQuestion(101 + i, i % 2 ? "2" : "0", i % 2 ? "0" : "1")));
        return open(selected, std::move(questions));
    }
    std::shared_ptr<YVChengJiJieXiViewController> open(int selected, std::vector<YVXingCeDetailPtr> questions) {
        auto pager = std::make_shared<YVChengJiJieXiViewController>();
        pager->setData(std::move(questions));
        pager->setSelectedIndex(selected);
        pager->setSubTitle("言语理解与表达");
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->setRootViewController(ui::NavigationController::withRootViewController(pager));
        window->makeKeyAndVisible();
        driver.settle();
        return pager;
    }

    // Returns the first answer-less page among the pager's scroll view subviews. It is null when
    // there is no scroll view or no such page.
    std::shared_ptr<YVDaTiNoAnswerView> shownPage(const YVChengJiJieXiViewController& pager) {
        auto scrollView = pager.pageScrollView();
        if (!scrollView) return nullptr;
        for (const auto& view : scrollView->subviews())
            if (auto page = std::dynamic_pointer_cast<YVDaTiNoAnswerView>(view)) return page;
        return nullptr;
    }

    // A page on screen whose header starts with the place ("2/3 [单选题] …").
    bool showsPlace(const std::string& place) const {
        // rfind(…, 0) == 0 is a prefix test. Requiring the view to be on screen keeps the
        // neighbouring pages, which are laid out off screen, from matching.
        return driver.find([&](const ui::View& view) {
            return view.visibleText().rfind(place + " [", 0) == 0 && driver.isOnScreen(view);
        }) != nullptr;
    }

    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(YVChengJiJieXiViewControllerTest, OpensOnTheChosenQuestionClampedToTheQuestionsThereAre) {
    struct Case {
        int selected;
        int count;
        long shown;
        const char* place;
    } cases[] = {{0, 3, 0, "1/3"}, {2, 3, 2, "3/3"}, {7, 3, 2, "3/3"}, {-4, 3, 0, "1/3"}};
    for (const auto& c : cases) {
        auto pager = open(c.selected, c.count);
        EXPECT_EQ(pager->currentIndex(), c.shown) << c.selected;
        EXPECT_TRUE(showsPlace(c.place)) << c.place;
        auto page = shownPage(*pager);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->detail, pager->data[c.shown]);
    }
}

TEST_F(YVChengJiJieXiViewControllerTest, ShowsTheRecordedAnswersAndTheWrongOnesFromTheBar) {
    auto pager = open(3, 4);
    EXPECT_EQ(pager->navigationItem()->title, "言语理解与表达");
    // Question 104 chose "2", the third option: it shows as WrongPick, and the first option shows
    // as right. So userChoice is a zero-based option index.
    EXPECT_EQ(states(*shownPage(*pager)), (std::vector<S>{S::Right, S::NotChosen, S::WrongPick, S::NotChosen}));
    // 102 and 104 are wrong; the fourth question of all is the second wrong one.
    ASSERT_TRUE(driver.tapText("错题解析"));
    driver.settle();
    EXPECT_TRUE(driver.viewWithText("全部解析"));
    EXPECT_EQ(pager->list().shown().size(), 2u);
    // The wrong list is {102, 104}. 104 is its second entry, so the place becomes index 1, shown
    // as "2/2".
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_TRUE(showsPlace("2/2"));
    EXPECT_EQ(shownPage(*pager)->detail, pager->data[3]);
    ASSERT_TRUE(driver.tapText("全部解析"));
    driver.settle();
    // Switching back keeps index 1 rather than the question, so all-list now shows data[1], which
    // is 102.
    EXPECT_TRUE(showsPlace("2/4")) << "the place kept, within all questions";
    EXPECT_EQ(shownPage(*pager)->detail, pager->data[1]);
}

TEST_F(YVChengJiJieXiViewControllerTest, TheBarShowsTheNoteAndFavouriteOfTheQuestionOnShow) {
    auto noted = YVXingCeDetail::withDict(
        answeredQuestion(201, "0", "1", {{"note", fnd::Dictionary{{"id", "5"}, {"note", "注意转折"}}}}));
    auto filed =
        YVXingCeDetail::withDict(answeredQuestion(202, "0", "1", {{"remember", fnd::Dictionary{{"id", "8"}}}}));
    // A remember record whose id is "0" does not show as a favourite, while id "8" does.
    auto zero = YVXingCeDetail::withDict(answeredQuestion(203, "0", "1", {{"remember", fnd::Dictionary{{"id", "0"}}}}));
    auto pager = open(0, {noted, filed, zero});
    struct Case {
        long index;
        bool note;
        bool favourite;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        pager->showQuestionAtIndex(c.index);
        EXPECT_EQ(pager->showsSelected(YVChengJiJieXiViewController::kNote), c.note) << c.index;
        EXPECT_EQ(pager->showsSelected(YVChengJiJieXiViewController::kFavourite), c.favourite) << c.index;
    }
}

TEST_F(YVChengJiJieXiViewControllerTest, TheLessonsOfAQuestionWithoutCategoriesAreRefused) {
    // The generated questions carry no categories, so lianxi shows kNoLesson and pushes no screen.
    auto pager = open(0, 1);
    pager->lianxi();
    EXPECT_TRUE(driver.viewWithText(YVChengJiJieXiViewController::kNoLesson));
    EXPECT_EQ(pager->navigationController()->viewControllers().size(), 1u);
    driver.step(3);
}

TEST_F(YVChengJiJieXiViewControllerTest, NamesItsPageViewAfterTheReport) {
    for (bool paper : {true, false}) {
        YVChengJiJieXiViewController pager;
        // Only setIsKaoShi decides the page name: a paper report gets the ExamReport name and a
        // test report the testReport one.
        pager.setIsKaoShi(paper);
        EXPECT_EQ(pager.analyticsPageName(), paper ? "ExamReport_ResolutionView" : "testReport_ResolutionView");
    }
}

TEST_F(YVChengJiJieXiViewControllerTest, ASwipeMovesOneQuestion) {
    auto pager = open(0, 3);
    // Dragging 280 points to the left moves the pager by exactly one question.
    ASSERT_TRUE(driver.drag({300, 300}, {20, 300}));
    driver.step(1.0);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_TRUE(showsPlace("2/3"));
    EXPECT_EQ(shownPage(*pager)->detail, pager->data[1]);
}

TEST_F(YVChengJiJieXiViewControllerTest, SaysSoWhenThereIsNothingToShowAndActsOnNothing) {
    // All right: the wrong ones are none.
    auto pager = open(0, std::vector<YVXingCeDetailPtr>{YVXingCeDetail::withDict(answeredQuestion(301, "0", "1"))});
    ASSERT_TRUE(driver.tapText("错题解析"));
    driver.settle();
    EXPECT_TRUE(driver.viewWithText("没有可查看的题目"));
    EXPECT_FALSE(driver.find([](const ui::View& view) { return view.visibleText().find("/1 [") != std::string::npos; }))
        << "no page shows a question";
    EXPECT_FALSE(shownPage(*pager));
    EXPECT_FALSE(pager->questionOnScreen());
    // With no question on screen, each bar button leaves the navigation stack at its one screen.
    for (const char* button : {"笔记", "收藏", "分享", "纠错"}) {
        ASSERT_TRUE(driver.tapText(button));
        driver.settle();
        EXPECT_EQ(pager->navigationController()->viewControllers().size(), 1u) << button;
    }
    // A pager opened with no questions at all also shows nothing and gives the same message.
    EXPECT_FALSE(open(0, 0)->questionOnScreen());
    EXPECT_TRUE(driver.viewWithText("没有可查看的题目"));
}

}  // namespace
