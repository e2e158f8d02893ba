// "查看解析" after the last question of a practice run: the run asks the
// server for its history and the "Main" scene of the analysis pager opens
// on a navigation stack with the run's questions, the first one shown and
// the category's name as its title line.
#include <gtest/gtest.h>

#include "exam/YVChengJiJieXiViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "practice/drill/YVPracticeRun.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "tests/support/ServerAccessTest.h"

namespace {

// A screen that runs a practice run the way the practice screen does.
class RunScreen : public ui::ViewController, public YVPracticeRunHost {
public:
    // Filled by the test before the run is made; practiceRunQuestions returns them unchanged.
    std::vector<YVXingCeDetailPtr> questions;
    std::vector<YVXingCeDetailPtr> practiceRunQuestions() override { return questions; }
    // A fixed clock keeps the run's payload the same on every test run.
    YVPracticeRunPayload::Clock practiceRunClock() override { return {.startTime = 1700000000, .doTime = 30}; }
    // Going back and leaving are never needed in this test, so both do nothing.
    void practiceRunBackToFirstQuestion() override {}
    // Pushes only when the screen sits in a navigation controller; the test wraps it in one,
    // otherwise nothing would open.
    void practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) override {
        if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
    }
    void practiceRunLeave() override {}
};

class PracticeRunAnalysisTest : public qd::test::ServerAccessTest {};

TEST_F(PracticeRunAnalysisTest, TheRunsAnalysisOpensOnItsFirstQuestion) {
    // Logs in and stores the token under UserLoginTokenKey, as the payment test does, before the
    // practice page is requested.
    auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
    ASSERT_TRUE(login->succeeded);
    fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                            "UserLoginTokenKey");
    // One page of questions for category 1011; the sample server answers with five, as asserted
    // below.
    auto page = post("question/practice",
                     fnd::Dictionary{{"categoryIds", fnd::Value::array({"1011"})}, {"page", 1}, {"size", "10"}});
    ASSERT_TRUE(page->succeeded);

    auto screen = std::make_shared<RunScreen>();
    for (const auto& element : page->reply["data"].array())
        screen->questions.push_back(YVXingCeDetail::withDict(element));
    ASSERT_EQ(screen->questions.size(), 5u);
    auto navigation = ui::NavigationController::withRootViewController(screen);
    // Loading the view lets the navigation controller push the pager later.
    navigation->view();
    auto run = YVPracticeRun::make("1011", "实词辨析", screen);
    // Builds a wrong answer (isRight 0, 9 seconds) to question i with the given choice.
    auto record = [&](std::size_t i, const char* choice) {
        return fnd::Value(fnd::Dictionary{{"categoryId", "1011"},
                                          {"questionId", screen->questions[i]->questionId},
                                          {"userChoice", choice},
                                          {"isRight", 0},
                                          {"doTime", 9}});
    };
    // Two answers are written, to questions 1 and 4. Only the second is flagged true as the last
    // one, and after it the run raises the alert that offers "查看解析".
    run->lianxiPlistFileWrite(record(1, "2"), false);
    run->lianxiPlistFileWrite(record(4, "1"), true);

    ui::Driver driver;
    ASSERT_TRUE(waitFor([&] { return driver.hasAlert(); }));
    ASSERT_TRUE(driver.tapAlertButton("查看解析"));
    // Two screens, the run screen and the pushed pager, show the push has happened.
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 2; }));
    driver.settle();

    auto pager = std::dynamic_pointer_cast<YVChengJiJieXiViewController>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->subTitle, "实词辨析");
    EXPECT_EQ(pager->selectedIndex, 0);
    // The pager holds only the two answered questions, in the order they were written: question 1
    // with choice "2", then question 4 with choice "1".
    ASSERT_EQ(pager->data.size(), 2u);
    EXPECT_EQ(pager->data[0]->questionId, screen->questions[1]->questionId);
    EXPECT_EQ(pager->data[0]->userChoice, fnd::Value("2"));
    EXPECT_EQ(pager->data[1]->userChoice, fnd::Value("1"));
    // Loading the pager's view creates its pages, so currentIndex and the scroll view's subviews
    // can be checked.
    pager->view();
    EXPECT_EQ(pager->currentIndex(), 0);
    bool shown = false;
    // At least one page must be a YVDaTiNoAnswerView.
    for (const auto& view : pager->pageScrollView()->subviews())
        shown = shown || std::dynamic_pointer_cast<YVDaTiNoAnswerView>(view);
    EXPECT_TRUE(shown);
}

}  // namespace
