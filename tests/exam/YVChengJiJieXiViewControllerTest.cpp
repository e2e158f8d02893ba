// The answer-analysis pager: it opens on the question it was told (clamped
// to the questions it has), pages with "上一题" and "下一题" within bounds, shows
// each question read-only with its recorded answer, and says so when it has
// nothing to show.
#include "exam/YVChengJiJieXiViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "practice/pages/YVDaTiNoAnswerView.h"
#include "tests/practice/pages/QuestionPageFixture.h"

namespace {

fnd::Value answeredQuestion(int id, const char* userChoice, const char* isRight) {
    fnd::Array parts;
    parts.push_back(fnd::Dictionary{{"id", id * 10}, {"functionType", "1"}, {"contentType", "1"}, {"content", "题干"}});
    for (int i = 1; i <= 4; ++i) {
        parts.push_back(fnd::Dictionary{{"id", id * 10 + i},
                                        {"functionType", "2"},
                                        {"contentType", "1"},
                                        {"content", "选项" + std::to_string(i)},
                                        {"isRight", i == 1 ? "1" : "0"}});
    }
    return fnd::Value(fnd::Dictionary{{"questionId", std::to_string(id)},
                                      {"funcType", "2"},
                                      {"questionTitleAnswers", parts},
                                      {"questionResolve", "解析文字"},
                                      {"userChoice", userChoice},
                                      {"isRight", isRight}});
}

using S = YVOptionState;

class YVChengJiJieXiViewControllerTest : public qd::test::QuestionPageTest {
protected:
    std::shared_ptr<YVChengJiJieXiViewController> open(int selected, int count) {
        auto pager = std::make_shared<YVChengJiJieXiViewController>();
        std::vector<YVXingCeDetailPtr> questions;
        for (int i = 0; i < count; ++i)
            questions.push_back(
                YVXingCeDetail::withDict(answeredQuestion(101 + i, i % 2 ? "2" : "0", i % 2 ? "0" : "1")));
        pager->setData(questions);
        pager->setSelectedIndex(selected);
        pager->setSubTitle("言语理解与表达");
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->setRootViewController(ui::NavigationController::withRootViewController(pager));
        window->makeKeyAndVisible();
        driver.settle();
        return pager;
    }

    std::shared_ptr<YVDaTiNoAnswerView> shownPage(const YVChengJiJieXiViewController& pager) {
        auto scrollView = pager.pageScrollView();
        if (!scrollView) return nullptr;
        for (const auto& view : scrollView->subviews())
            if (auto page = std::dynamic_pointer_cast<YVDaTiNoAnswerView>(view)) return page;
        return nullptr;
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
        EXPECT_TRUE(driver.viewWithText(c.place)) << c.place;
        auto page = shownPage(*pager);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->detail, pager->data[c.shown]);
    }
}

TEST_F(YVChengJiJieXiViewControllerTest, PagesWithinTheQuestionsAndMarksTheRecordedAnswers) {
    auto pager = open(0, 2);
    EXPECT_TRUE(driver.viewWithText("言语理解与表达"));
    EXPECT_EQ(states(*shownPage(*pager)), (std::vector<S>{S::Right, S::NotChosen, S::NotChosen, S::NotChosen}));
    pager->previous();
    EXPECT_EQ(pager->currentIndex(), 0);
    ASSERT_TRUE(driver.tapText("下一题"));
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_TRUE(driver.viewWithText("2/2"));
    auto page = shownPage(*pager);
    EXPECT_EQ(states(*page), (std::vector<S>{S::Right, S::NotChosen, S::WrongPick, S::NotChosen}));
    pager->next();
    EXPECT_EQ(pager->currentIndex(), 1);
}

TEST_F(YVChengJiJieXiViewControllerTest, ASwipeMovesOneQuestion) {
    auto pager = open(0, 3);
    ASSERT_TRUE(driver.drag({300, 300}, {20, 300}));
    driver.step(1.0);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_TRUE(driver.viewWithText("2/3"));
    EXPECT_EQ(shownPage(*pager)->detail, pager->data[1]);
}

TEST_F(YVChengJiJieXiViewControllerTest, SaysSoWhenThereIsNothingToShow) {
    auto pager = open(0, 0);
    EXPECT_TRUE(driver.viewWithText("没有可查看的题目"));
    EXPECT_TRUE(driver.viewWithText("0/0"));
    EXPECT_FALSE(shownPage(*pager));
}

}  // namespace
