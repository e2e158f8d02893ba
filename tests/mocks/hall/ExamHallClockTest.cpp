// The exam hall's countdown on the manual clock: the label, the 15-minute
// warning and its restart, time-up (expired stored, the buttonless notice,
// the hand-in without its question and with the full length, the notice
// gone whatever the hand-in answers), the background and foreground under
// each notice that can be up, entering without a list's length, and the
// back key's way out.
#include <gtest/gtest.h>

#include "mocks/QXMocksNotifications.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/support/Patience.h"

namespace qd::test {
namespace {

class ExamHallClockTest : public ExamHallFixture {
protected:
    bool countdownRuns() const { return examClock()->hasCountdownWithId(kQuiz); }
    long long sentDoTime() {
        return lastRequest("onlineExam/handInExam")["data"]["doQuestion"]["doTime"].integerValue();
    }
};

TEST_F(ExamHallClockTest, TheLabelShowsTheSecondInProgressUnpadded) {
    enter(kQuiz, 7200);
    EXPECT_TRUE(hallMediator()->countdownOnShow());
    EXPECT_EQ(label(), "119:59");
    driver.step(1);
    EXPECT_EQ(label(), "119:59") << "7199 left after the first tick";
    EXPECT_EQ(storedTime(kQuiz), 7199);
    driver.step(1);
    EXPECT_EQ(label(), "119:58");

    struct Row {
        long long seconds;
        const char* text;
    } rows[] = {{65, "1:5"}, {7199, "119:59"}, {600, "10:0"}, {0, "0:0"}, {-3, "0:0"}};
    for (const auto& row : rows) EXPECT_EQ(QXOnlineMockHallMediator::labelText(row.seconds), row.text) << row.seconds;
}

TEST_F(ExamHallClockTest, TheWarningStopsAt900AndItsButtonGoesOnFrom900) {
    enter(kQuiz, 7200);
    post(kMocksEnterBackgroundCheckTimerNotification);
    ASSERT_TRUE(QXMocksSurplusTime::store(currentUser(), kQuiz, 905));
    post(kMocksEnterForegroundCheckTimerNotification);  // starts again from the 905 stored
    driver.step(5);
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kWarningMessage);
    EXPECT_FALSE(countdownRuns());
    EXPECT_FALSE(hallMediator()->countdownOnShow());
    driver.step(30);
    EXPECT_EQ(storedTime(kQuiz), 900) << "time in front of the warning does not count";

    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    EXPECT_TRUE(countdownRuns());
    driver.step(1);
    EXPECT_EQ(label(), "14:59");
    EXPECT_EQ(storedTime(kQuiz), 899);
}

// The back key (Escape) reaches the bar's back button under the exit button.
TEST_F(ExamHallClockTest, TheBackKeyLeavesThroughTheExitNoticeAsTheExitButtonDoes) {
    enter(kQuiz, 7200);
    driver.step(1);
    const auto hall = hallOnTop();
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_EQ(hallOnTop(), hall) << "the hall stays until the notice is read";
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kLeaveMessage);
    EXPECT_FALSE(countdownRuns());
    EXPECT_TRUE(hallMediator()->countdownOnShow());
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_EQ(driver.viewsOfClass<ui::AlertBoxView>().size(), 1u) << "the notice covers the hall: one, as under taps";
    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    ASSERT_TRUE(waitFor([&] { return !hallOnTop(); }));

    // The candidate's rest covers the hall too: the key leaves it up and the hall where it is.
    enter(kQuiz, 7200);
    driver.step(1);
    post(kMocksPlayAndPauseActionNotification);
    const std::string rest = alertMessage();
    navigation()->backButtonTapped();
    driver.step(1);
    EXPECT_TRUE(hallOnTop());
    EXPECT_EQ(alertMessage(), rest);
    EXPECT_EQ(driver.viewsOfClass<ui::AlertBoxView>().size(), 1u);
}

TEST_F(ExamHallClockTest, TimeUpStoresExpiredHandsInTheFullLengthAndTheNoticeGoesWhateverTheAnswer) {
    enter(kQuiz, 300);
    post(kMocksEnterBackgroundCheckTimerNotification);
    ASSERT_TRUE(QXMocksSurplusTime::store(currentUser(), kQuiz, 2));
    SampleReply broken = SampleReply::htmlPage(503, "<html>busy</html>");
    broken.delay = 0.3;
    server().setNextReply("onlineExam/handInExam", broken);
    post(kMocksEnterForegroundCheckTimerNotification);
    driver.step(2);
    EXPECT_EQ(storedTime(kQuiz), 0) << "expired";
    EXPECT_TRUE(hallMediator()->countdownOnShow());
    EXPECT_EQ(label(), "0:0");
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kTimeUpMessage);
    ASSERT_TRUE(waitFor([&] { return requestCount("onlineExam/handInExam") == 1; })) << "no question first";
    EXPECT_EQ(sentDoTime(), 300) << "the whole length";

    // A failure: the notice goes, the reason shows, the candidate stays.
    ASSERT_TRUE(waitFor([&] { return alertMessage() != QXOnlineMockHallMediator::kTimeUpMessage; }));
    EXPECT_FALSE(hallMediator()->hasNoticeUp());
    EXPECT_TRUE(alertMessage().starts_with("网络异常，交卷失败")) << alertMessage();
    EXPECT_TRUE(hallOnTop());
    // Neither the foreground nor entering again starts an expired exam.
    post(kMocksEnterBackgroundCheckTimerNotification);
    post(kMocksEnterForegroundCheckTimerNotification);
    driver.step(3);
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(storedTime(kQuiz), 0);

    // Handed in again: this time the reply, and the quiz's results, which it publishes at once.
    ASSERT_TRUE(driver.tapAlertButton(QXShortCutKeyMediator::kRetry));
    ASSERT_TRUE(waitFor([&] { return requestCount("onlineExam/handInExam") == 2; }));
    EXPECT_EQ(sentDoTime(), 300);
    ASSERT_TRUE(runUntil([&] { return !hallOnTop() && !driver.hasAlert() && networkIdle(); }));
    driver.step(1);
    EXPECT_EQ(top()->className(), "QXOnlineMockExamResultsViewController");
}

TEST_F(ExamHallClockTest, AHallEnteredWithNoLengthAtAllIsTimeUpAtOnce) {
    // The hand-in is held while the time-up notice is read, however busy the machine.
    server().setNextReply("onlineExam/handInExam", SampleReply::slow(qd::test::patience()));
    enter(kQuiz, 0);
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kTimeUpMessage);
    EXPECT_EQ(storedTime(kQuiz), 0);
    EXPECT_EQ(label(), "0:0") << "never a negative time";
    ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
}

TEST_F(ExamHallClockTest, TheForegroundRestartsOnlyWithTheHallOnTopAndNothingUp) {
    struct Case {
        const char* name;
        std::function<void()> raise;  // what is up when the application leaves
        bool restarts;
    } cases[] = {
        {"nothing", [] {}, true},
        {"the rest", [] { post(kMocksPlayAndPauseActionNotification); }, false},
        {"the warning",
         [this] {
             post(kMocksEnterBackgroundCheckTimerNotification);
             ASSERT_TRUE(QXMocksSurplusTime::store(currentUser(), kQuiz, 901));
             post(kMocksEnterForegroundCheckTimerNotification);
             driver.step(1);
         },
         false},
        {"the hand-in question", [] { post(kMocksUserAssignmentContentNotification); }, false},
        {"the leave notice", [] { post(kMocksExistTheExaminationRoomVCNotification); }, false},
        {"the error notice",
         [this] { hallOnTop()->answerSink->record({.index = 0, .userChoice = "1", .paperId = fnd::Value(1LL)}); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(kQuiz, 7200);
        driver.step(1);
        c.raise();
        post(kMocksEnterBackgroundCheckTimerNotification);
        EXPECT_FALSE(countdownRuns());
        long long left = storedTime(kQuiz).value_or(-1);
        driver.step(10);
        post(kMocksEnterForegroundCheckTimerNotification);
        EXPECT_EQ(countdownRuns(), c.restarts);
        EXPECT_TRUE(hallMediator()->countdownOnShow());
        driver.step(2);
        EXPECT_EQ(storedTime(kQuiz).value_or(-1), c.restarts ? left - 2 : left) << "the time away is not counted";
        if (driver.hasAlert()) {
            ASSERT_TRUE(driver.tapAlertButton(0L));
        }
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(ExamHallClockTest, EnteringWithoutAListTakesTheMocksOwnLength) {
    enter(kQuiz, 300);
    EXPECT_EQ(lists()->getExamTimeWithId(kQuiz), 300);
    driver.step(1);
    EXPECT_EQ(label(), "4:59");
}

}  // namespace
}  // namespace qd::test
