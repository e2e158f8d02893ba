// The exam hall screen pushed on the real navigation controller with the
// facade, bars and pager: its appear and disappear notices, the bars acting
// and the screen kept awake while it shows, one question per page, page
// rests under real swipes and scrolls by code, the pages' answers, and the
// waiting screen's back button.
#include "mocks/QXMocksNotifications.h"
#include "mocks/hall/QXOnlineMockHallViewController.h"

#include <gtest/gtest.h>

#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/bars/QXHallShortCuts.h"
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"
#include "mocks/hall/QXOnlineMockExamCell.h"
#include "platform/ui/Application.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/mocks/page/MockPaperBuilder.h"

namespace qd::test {
namespace {

// The one paper id used for the exam length, the mock paper, and the body expected on the appear
// notice.
constexpr long long kSubject = 41018;

class QXOnlineMockHallViewControllerTest : public MockServerTest {
protected:
    // Each test gets a fresh hall holding a ten-question mock paper built from a funcType 2 and a
    // funcType 3 spec. Its recorder hears only the appear, disappear and page-rest notices.
    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        giveExamLength(kSubject, 7200);
        hall = std::make_shared<QXOnlineMockHallViewController>();
        hall->title = "2027国考行测全真模考（第二期）";
        hall->setMHolderModel(makeMockPaper(kSubject, 10, {{.funcType = 2}, {.funcType = 3}}));
        recorder = FacadeRecorder::listening({kMocksHallVCWillAppearNotification, kMocksHallVCWillDisappearNotification,
                                              kMocksAnswerSingleQuestionOverNotification});
    }
    // The recorder goes first, so its destructor shuts its listener down before the base tears
    // down the facade it listens on.
    void TearDown() override {
        recorder.reset();
        MockServerTest::TearDown();
    }

    // Whether a status "1" for the row's item at the place lights it (put out again after).
    bool statusLights(long place) {
        // Indexed by `place`, so only places 0 to 3 are valid.
        static const char* const kRow[] = {"收藏", "分享", "纠错", "笔记"};
        // The body carries the place and the type carries "1" to light or "0" to put out.
        auto send = [place](const char* lit) {
            WQClient::getInstance()->sendNotification(kMocksMoreSingleButtonStatusChangeNotification,
                                                      fnd::Value(static_cast<long long>(place)), lit);
        };
        send("1");
        const bool lit = hall->shortCutMoreKeyView()->isLit(kRow[place]);
        // Putting the item out again keeps one check's light from showing up in the next.
        send("0");
        return lit;
    }
    // Pushed without animation. The one-second step lets the appear notice and the bars settle.
    void enter() {
        navigation()->pushViewController(hall, false);
        driver.step(1);
    }
    // A swipe across the pager; positive dx turns back, negative forward.
    // `rest`: the seconds let pass after it (a next swipe may catch its glide).
    void swipe(double dx, bool flick = true, double rest = 2) {
        auto pager = hall->tableView();
        // The driver drags in window coordinates, so the pager's centre is converted from its
        // superview into the window (nullptr).
        ui::Point centre = pager->superview()->convertPointToView(pager->center(), nullptr);
        // A flick covers the drag in 5 steps of 0.01 seconds; a slow drag takes 10 steps of 0.05
        // seconds. The same dx therefore moves ten times slower when slow.
        driver.drag(centre, {centre.x + dx, centre.y}, flick ? 5 : 10, flick ? 0.01 : 0.05);
        driver.step(rest);
    }
    // Collects only the page-rest notices, as row and type. Row is -1 when the body is not an
    // index path. In the expectations below, type "1" marks a forward rest and "0" a back one.
    std::vector<std::pair<long, std::string>> rests() const {
        std::vector<std::pair<long, std::string>> all;
        for (const auto& sent : recorder->sent) {
            if (sent.name != kMocksAnswerSingleQuestionOverNotification) continue;
            auto path = sent.body.objectAs<ui::IndexPath>();
            all.emplace_back(path ? path->row : -1, sent.type);
        }
        return all;
    }

    std::shared_ptr<QXOnlineMockHallViewController> hall;
    std::shared_ptr<FacadeRecorder> recorder;
};

TEST_F(QXOnlineMockHallViewControllerTest, WhileOnScreenTheHallIsAwakeItsBarsPostAndItSaysSo) {
    enter();
    // Entering posts only the appear notice, and its body is the paper's id.
    ASSERT_EQ(recorder->names(), (std::vector<std::string>{kMocksHallVCWillAppearNotification}));
    EXPECT_EQ(recorder->sent[0].body.integerValue(), kSubject);
    EXPECT_TRUE(ui::Application::sharedApplication()->idleTimerDisabled);
    EXPECT_TRUE(hall->fd_interactivePopDisabled);
    EXPECT_TRUE(hall->shortCuts()->isActive()) << "the footer acts";
    EXPECT_TRUE(hall->shortCuts()->isActive()) << "the row acts";
    EXPECT_TRUE(statusLights(1)) << "the row hears its status";
    EXPECT_TRUE(driver.viewOnScreenWithText("2027国考行测全真模考（第二期）"));

    // One question per page, the whole width, above the footer.
    auto first = hall->cellForQuestion(0);
    ASSERT_TRUE(first);
    auto page = first->scrollView();
    ui::Rect onScreen = page->convertRectToView(page->bounds(), nullptr);
    // The page spans y 64 to 518 and the footer 518 to 568, so the pages end exactly where the
    // footer begins.
    EXPECT_EQ(onScreen, (ui::Rect{0, 64, 320, 454}));
    EXPECT_EQ(hall->shortCutKeyView()->convertRectToView(hall->shortCutKeyView()->bounds(), nullptr),
              (ui::Rect{0, 518, 320, 50}));
    EXPECT_EQ(page->getResultAnswers(), "");
    // Answers are keyed by the paper id as a string, then by the question index as a string.
    // Question 0 reads "" until something is picked.
    EXPECT_EQ(first->getAnswersMap()[std::to_string(kSubject)].dictionary()["0"].stringValue(), "");

    recorder->sent.clear();
    // Covering the hall with another controller is what brings the disappear notice and turns the
    // idle timer back on.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    EXPECT_EQ(recorder->names(), (std::vector<std::string>{kMocksHallVCWillDisappearNotification}));
    EXPECT_FALSE(ui::Application::sharedApplication()->idleTimerDisabled);
    EXPECT_FALSE(hall->shortCuts()->isActive()) << "the footer does not act";
    EXPECT_FALSE(hall->shortCuts()->isActive()) << "the row does not act";
    EXPECT_FALSE(statusLights(2)) << "the row does not hear its status";
}

TEST_F(QXOnlineMockHallViewControllerTest, APageComesToRestForwardBackOrByCodeAndASpringBackPostsNothing) {
    enter();
    // The jump is unanimated and the recorder is cleared after it, so the start on page 3 posts
    // nothing that counts.
    hall->scrollToQuestion(3, false);
    recorder->sent.clear();
    struct Step {
        const char* name;
        std::function<void()> act;
        long page;
        std::vector<std::pair<long, std::string>> posted;
    } steps[] = {
        {"swipe from 3 to 4", [&] { swipe(-200); }, 4, {{4, "1"}}},
        {"swipe back from 4 to 3", [&] { swipe(200); }, 3, {{3, "0"}}},
        {"a second swipe catching the first's glide early turns one page more",
         [&] { swipe(-100, true, 0.02), swipe(-200); },
         5,
         {{5, "1"}}},
        {"and back the same way", [&] { swipe(100, true, 0.02), swipe(200); }, 3, {{3, "0"}}},
        {"a short slow drag springs back", [&] { swipe(-100, false); }, 3, {}},
        {"a jump by code to an earlier page", [&] { hall->scrollToQuestion(1, true), driver.step(1); }, 1, {{1, "1"}}},
        {"a jump by code to the page shown", [&] { hall->scrollToQuestion(1, true), driver.step(1); }, 1, {{1, "1"}}},
    };
    // Each step starts from where the previous one left the pager. The order of the table matters:
    // the steps go 4, 3, 5, 3, 3, 1, 1.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        recorder->sent.clear();
        step.act();
        auto pager = hall->tableView();
        // The resting offset is the page times 320: page 5 rests at 1600.
        EXPECT_DOUBLE_EQ(pager->contentOffset().y, step.page * 320.0);
        EXPECT_EQ(rests(), step.posted);
    }
    // The page shown holds its own question.
    auto shown = hall->cellForQuestion(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->mIndex, 1);
    EXPECT_TRUE(shown->scrollView()->mViewModel->mQuestionString.starts_with("2/10 [多选题]"));
}

// The hall screen is kept from one mock to the next: the next paper does
// not open on the page the last one was left at.
TEST_F(QXOnlineMockHallViewControllerTest, ThePaperSetAnewStartsOnItsFirstPageWithoutARest) {
    // The hall is left at page 6 and popped. A new 135-question paper is then set on the same
    // controller instance before it is entered again.
    enter();
    hall->scrollToQuestion(6, false);
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    recorder->sent.clear();
    giveExamLength(kSubject + 1, 7200);
    hall->setMHolderModel(makeMockPaper(kSubject + 1, 135, {{.funcType = 2}}));
    enter();
    // The new paper opens at offset 0, not at page 6's 1920.
    EXPECT_DOUBLE_EQ(hall->tableView()->contentOffset().y, 0);
    EXPECT_EQ(rests(), (std::vector<std::pair<long, std::string>>{})) << "no page was rested on";
    auto first = hall->cellForQuestion(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->scrollView()->mViewModel->mQuestionString.starts_with("1/135"))
        << first->scrollView()->mViewModel->mQuestionString;
    // The first swipe is measured from page 0, so it rests on page 1 forward.
    swipe(-200);
    EXPECT_EQ(rests(), (std::vector<std::pair<long, std::string>>{{1, "1"}})) << "the next swipe is forward";
}

TEST_F(QXOnlineMockHallViewControllerTest, ThePagesAnswerIsWhatWasPickedOnIt) {
    enter();
    auto page = hall->cellForQuestion(0)->scrollView();
    // The option cell for IndexPath(2, 0). Tapping it stores "2" as question 0's answer under the
    // paper id.
    auto option = page->optionsView()->cellForRowAtIndexPath(ui::IndexPath(2, 0));
    ASSERT_TRUE(option);
    ASSERT_TRUE(driver.tap(option));
    auto answers = hall->cellForQuestion(0)->getAnswersMap();
    EXPECT_EQ(answers[std::to_string(kSubject)].dictionary()["0"].stringValue(), "2");
}

// An empty date gives the generic tip, and a date is put before the fixed tail. The loop ends on
// the dated case, which is the text the on-screen check then looks for.
TEST_F(QXOnlineMockHallViewControllerTest, TheWaitingScreenSaysWhenAndItsBackButtonSkipsTheHall) {
    auto waiting = std::make_shared<QXOnlineMockAssignmentViewController>();
    struct Case {
        const char* when;
        const char* text;
    } cases[] = {{"", "即将公布成绩，请耐心等待!"}, {"12月1日 10:00", "12月1日 10:00公布成绩，请耐心等待!"}};
    for (const auto& c : cases) {
        waiting->setTipsContent(c.when);
        EXPECT_EQ(waiting->tipsContent(), c.text);
    }
    auto main = std::make_shared<QXMocksMainTabViewController>();
    navigation()->pushViewController(main, false);
    // Stacked as main, hall, waiting, so that going back can show whether the hall is passed over.
    navigation()->pushViewController(hall, false);
    navigation()->pushViewController(waiting, false);
    driver.step(1);
    EXPECT_TRUE(driver.viewOnScreenWithText("12月1日 10:00公布成绩，请耐心等待!"));
    EXPECT_TRUE(waiting->fd_interactivePopDisabled);

    // Back from the waiting screen lands on main, skipping the hall beneath it.
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_EQ(navigation()->topViewController(), main);
}

}  // namespace
}  // namespace qd::test
