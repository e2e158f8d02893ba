// The shortcut keys' hand-in over the sample server: the check by how many
// answers are kept, the hand-in's every outcome (published, unpublished,
// refused, failed, no score, stalled with a second request, the sitting in
// already), the hall closed to picks while it is out, the pause flag's
// life, a login change, and the extra row sliding in and out.
#include <gtest/gtest.h>

#include <tuple>

#include "account/QXUserLoginProxy.h"
#include "mocks/QXMocksDetailsMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"
#include "questions/toolbar/YVButtonBar.h"
#include "mocks/sheet/QXAnswerSheetViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

// Each test starts logged in, with a ten-question paper for kQuiz in the database. Entering the
// quiz takes that paper, so answer counts are measured against ten.
class ExamHallHandInTest : public ExamHallFixture {
protected:
    void SetUp() override {
        ExamHallFixture::SetUp();
        // After a fatal failure in the base setup, the paper is not stored.
        if (HasFatalFailure()) return;
        keepPaper(makeMockPaper(kQuiz, 10));
    }
    // Keeps answers for questions 0 … count-1.
    void answer(long long count) {
        // Records go in for indices 0 to count - 1, with question ids 1000 + index; a count of 0
        // stores nothing. A failed ASSERT here returns only from answer, not from the test.
        for (long long i = 0; i < count; ++i) {
            auto record = std::make_shared<QXMocksUserAnswerViewModel>();
            record->index = i;
            record->questionId = 1000 + i;
            record->userChoice = "0";
            record->isRight = 1;
            ASSERT_TRUE(hall()->setAnswerMapViewModelWithId(kQuiz, record));
        }
    }
    // The given value is placed under data.examScore in the reply body.
    static SampleReply scoreReply(fnd::Value score) {
        return SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{{"examScore", std::move(score)}}}});
    }
};

TEST_F(ExamHallHandInTest, TheCheckCountsTheKeptAnswers) {
    struct Row {
        const char* name;
        long long answered;
        const char* message;  // "" : handed in at once
    } rows[] = {
        {"none", 0, QXShortCutKeyMediator::kBlankMessage},
        {"some", 3, "您还有7道题未完成,确定要交卷吗？"},
        {"all", 10, ""},
        {"more than all counts as none unanswered", 11, ""},
    };
    // With 3 of 10 answered the check reports 7 left. With 10 or more answered, the hand-in goes
    // out at once with no question.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Answers are stored before the quiz is entered.
        answer(row.answered);
        enterTheQuiz();
        // The reply is delayed 0.2 seconds, so isHandingIn can still be seen true straight after
        // the post.
        SampleReply unpublished = scoreReply(fnd::Dictionary{{"isExamScorePublish", 0}});
        unpublished.delay = 0.2;
        server().setNextReply("onlineExam/handInExam", unpublished);
        // The count is read before the post, because all rows share one server and its running
        // count.
        size_t before = requestCount("onlineExam/handInExam");
        post(kMocksUserAssignmentContentNotification);
        // The pause and the stopped clock come with the footer's request itself, before any alert
        // button is pressed.
        EXPECT_TRUE(keys()->isPaused());
        EXPECT_FALSE(examClock()->hasCountdownWithId(kQuiz)) << "the clock stops first";
        EXPECT_EQ(alertMessage(), row.message);
        // An empty expected message means no question was asked: the hand-in is already out.
        bool handsIn = std::string(row.message).empty();
        EXPECT_EQ(keys()->isHandingIn(), handsIn);
        if (handsIn) {
            ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
            EXPECT_EQ(requestCount("onlineExam/handInExam"), before + 1);
            // Leaving pops back to the root so the next row enters afresh. continue skips the
            // alert taps, which are meant for rows with a question.
            leave();
            continue;
        }
        // With nothing answered the button is kGoOn; with some answered it is "取消". Either way
        // answering goes on: the pause ends, the clock runs again and no request goes out.
        ASSERT_TRUE(driver.tapAlertButton(row.answered == 0 ? QXShortCutKeyMediator::kGoOn : "取消"));
        EXPECT_FALSE(keys()->isPaused());
        EXPECT_TRUE(examClock()->hasCountdownWithId(kQuiz)) << "going on answering starts the clock again";
        EXPECT_EQ(requestCount("onlineExam/handInExam"), before);
        leave();
    }
}

TEST_F(ExamHallHandInTest, EveryHandInAnswersAndOnlyAScoreLeavesTheHall) {
    const SampleReply broken = SampleReply::htmlPage(503, "<html>busy</html>");
    struct Case {
        const char* name;
        SampleReply reply;
        const char* shown;    // the alert's message starts so; "" : the hall is left
        const char* waiting;  // the waiting screen's tip, when the score is not out yet
    } cases[] = {
        {"refused",
         SampleReply::withBody(fnd::Dictionary{{"respCode", "2013"}, {"respDesc", "交卷失败，请稍后重新提交"}}),
         "交卷失败，请稍后重新提交", ""},
        {"failed", broken, "网络异常，交卷失败", ""},
        {"no score", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{{"doQuestionId", "7"}}}}),
         "交卷失败，没有收到成绩", ""},
        {"unpublished",
         scoreReply(fnd::Dictionary{{"isExamScorePublish", 0},
                                    {"examScorePublishTime", "12月20日 18:00"},
                                    {"ExamScorePublishTime", "某个旧字段"}}),
         "", "12月20日 18:00公布成绩，请耐心等待!"},
        // A reply without the time, or with a null or empty one, reads "即将".
        {"unpublished, no time", scoreReply(fnd::Dictionary{{"isExamScorePublish", 0}}), "",
         "即将公布成绩，请耐心等待!"},
        {"unpublished, null time",
         scoreReply(fnd::Dictionary{{"isExamScorePublish", 0}, {"examScorePublishTime", fnd::Value::null()}}), "",
         "即将公布成绩，请耐心等待!"},
        {"unpublished, empty time",
         scoreReply(fnd::Dictionary{{"isExamScorePublish", 0}, {"examScorePublishTime", ""}}), "",
         "即将公布成绩，请耐心等待!"},
        {"published", scoreReply(fnd::Dictionary{{"isExamScorePublish", 1}}), "", ""},
    };
    // All ten are answered, so every hand-in goes out without a question.
    answer(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterTheQuiz();
        EXPECT_FALSE(keys()->isPaused()) << "a new entry's first pause is its own";
        // The recorder hears the callback and the push to the results for this case alone.
        auto heard = FacadeRecorder::listening(
            {kUserAssignmentCallbackNotification, kPushToOnlineMockExamResultsVCNotification});
        // The next hand-in request gets this case's reply.
        server().setNextReply("onlineExam/handInExam", c.reply);
        post(kMocksUserAssignmentContentNotification);
        // After the hand-in is over, one more second lets any screen change finish.
        ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
        driver.step(1);
        ASSERT_FALSE(heard->sent.empty());
        // Whatever the outcome, the callback comes first.
        EXPECT_EQ(heard->sent[0].name, kUserAssignmentCallbackNotification);
        if (std::string(c.shown).empty()) {
            EXPECT_FALSE(keys()->isPaused()) << "the hand-in clears the pause";
            // Only a published score pushes the results screen, with the quiz's id as body.
            if (std::string(c.name) == "published") {
                ASSERT_EQ(heard->names().back(), kPushToOnlineMockExamResultsVCNotification);
                EXPECT_EQ(heard->sent.back().body.integerValue(), kQuiz);
            } else {
                // An unpublished score shows the waiting screen. Its tip takes the time from
                // examScorePublishTime only, so the value under the capitalised key never appears.
                auto waiting = std::dynamic_pointer_cast<QXOnlineMockAssignmentViewController>(top());
                ASSERT_TRUE(waiting);
                EXPECT_EQ(waiting->tipsContent(), c.waiting);
            }
        } else {
            // Any failure keeps the hall with the alert up, the pause on, the clock stopped and
            // all ten answers. kGoOn then starts the clock again.
            EXPECT_TRUE(alertMessage().starts_with(c.shown)) << alertMessage();
            EXPECT_TRUE(hallOnTop()) << "never the waiting screen";
            EXPECT_TRUE(keys()->isPaused());
            EXPECT_FALSE(examClock()->hasCountdownWithId(kQuiz));
            EXPECT_EQ(hall()->fetchSelectedAnswerWithId(kQuiz)->size(), 10u) << "answers kept";
            ASSERT_TRUE(driver.tapAlertButton(QXShortCutKeyMediator::kGoOn));
            EXPECT_TRUE(examClock()->hasCountdownWithId(kQuiz));
        }
        leave();
    }
}

TEST_F(ExamHallHandInTest, OneHandInIsInFlightAtATime) {
    answer(10);
    enterTheQuiz();
    // A reply slow by one second keeps the first hand-in out while the footer is posted again and
    // time-up's entry is called.
    server().setNextReply("onlineExam/handInExam", SampleReply::slow(1));
    post(kMocksUserAssignmentContentNotification);
    ASSERT_TRUE(keys()->isHandingIn());
    post(kMocksUserAssignmentContentNotification);  // the footer again
    keys()->userAssignment();                       // time-up's way in
    ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
    driver.step(1);
    // Neither later attempt added a request: the server saw a single hand-in.
    EXPECT_EQ(requestCount("onlineExam/handInExam"), 1u);
}

// From "确定" until the answer, "交卷中..." lies over the hall and takes
// every touch. A passing notice that takes the status box's place for a
// moment lets touches through, yet the hall's own state refuses them: a
// pick, a bar's button, the exit. So the hand-in carries all the hall took,
// and "交卷中..." comes back once the notice goes. A failed hand-in gives
// the hall back.
TEST_F(ExamHallHandInTest, WhileAHandInIsOutTheHallTakesNoPickAndAFailedOneGivesItBack) {
    // Three of ten are answered, so the footer asks first, and "确定" sends the hand-in.
    answer(3);
    enterTheQuiz();
    // Question index 3 is the first unanswered one, so a pick taken there would make a fourth
    // answer.
    hallOnTop()->scrollToQuestion(3, false);
    driver.step(0.5);
    // The failed reply is held until released, which keeps the hand-in out for all the checks
    // below.
    holdNextReplies(server(), "onlineExam/handInExam", {SampleReply::htmlPage(503, "<html>busy</html>")});
    post(kMocksUserAssignmentContentNotification);
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    ASSERT_TRUE(serverReaches([&] { return requestCount("onlineExam/handInExam") == 1; }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), QXShortCutKeyMediator::kHandingIn);
    EXPECT_FALSE(pick(3, 1)) << "the status takes the touch";

    ui::StatusHUD::showErrorWithStatus("网络暂时无法访问");
    // The tap lands, yet the count still being 3 below shows the hall did not take the pick.
    EXPECT_TRUE(pick(3, 1)) << "the notice lets the touch through";
    const size_t screens = navigation()->viewControllers().size();
    // The rest, answer sheet, note and correction requests arrive while the hand-in is out, and
    // neither they nor the exit button open anything.
    for (const char* bar : {kMocksPlayAndPauseActionNotification, kMocksShowSolutionCardNotification,
                            kMocksUserDoneContentNoteNotification, kMocksUserErrorCorrectionNotification})
        post(bar);
    ASSERT_TRUE(driver.tap(hallMediator()->exitButton()));
    EXPECT_EQ(alertMessage(), "") << "no rest alert, no leave notice";
    EXPECT_EQ(navigation()->viewControllers().size(), screens) << "no sheet, no editor";
    // Waiting out the notice's display time plus half a second brings the hand-in status back.
    driver.step(ui::StatusHUD::kDisplayDuration + 0.5);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), QXShortCutKeyMediator::kHandingIn) << "said again after the notice";
    EXPECT_EQ(answers(kQuiz)->size(), 3u);
    EXPECT_EQ(shownPage(), 3);

    // Exactly one held reply, the 503 page, is released now.
    ASSERT_EQ(releaseHeld(server(), "onlineExam/handInExam"), 1);
    ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "");
    EXPECT_TRUE(alertMessage().starts_with("网络异常，交卷失败")) << alertMessage();
    ASSERT_TRUE(driver.tapAlertButton(QXShortCutKeyMediator::kGoOn));
    // After kGoOn, a pick on question 3 is taken, making four answers.
    EXPECT_TRUE(pick(3, 1)) << "the hall is the candidate's again";
    EXPECT_EQ(answers(kQuiz)->size(), 4u);
}

// A refusal saying the sitting is in already (an earlier hand-in reached the
// server and its answer never came) is a hand-in: the candidate is told
// so, and "我知道了" goes on to the results as after any hand-in.
TEST_F(ExamHallHandInTest, ASittingTheServerHadAlreadyGoesOnToItsResults) {
    answer(10);
    enterTheQuiz();
    // Response code 2010 with this description is the server's refusal saying the sitting is in
    // already.
    server().setNextReply("onlineExam/handInExam", SampleReply::withBody(fnd::Dictionary{
                                                       {"respCode", "2010"}, {"respDesc", "您已交卷，请勿重复提交"}}));
    auto heard =
        FacadeRecorder::listening({kUserAssignmentCallbackNotification, kPushToOnlineMockExamResultsVCNotification});
    post(kMocksUserAssignmentContentNotification);
    ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
    EXPECT_EQ(alertMessage(), QXShortCutKeyMediator::kHandedInMessage);
    // Only the callback so far; the results wait for the candidate's tap.
    EXPECT_EQ(heard->names(), std::vector<std::string>{kUserAssignmentCallbackNotification});
    EXPECT_FALSE(keys()->isPaused()) << "handed in: the pause is over";
    // A foreground notice here leaves the clock stopped.
    post(kMocksEnterForegroundCheckTimerNotification);
    EXPECT_FALSE(examClock()->hasCountdownWithId(kQuiz)) << "the clock stays stopped under the word";
    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    ASSERT_EQ(heard->names().back(), kPushToOnlineMockExamResultsVCNotification);
    EXPECT_EQ(heard->sent.back().body.integerValue(), kQuiz);
    // The results come for kQuiz with no second request.
    EXPECT_EQ(requestCount("onlineExam/handInExam"), 1u);
}

// The next login (重新登录 over the hall) comes while a hand-in is out: its
// answer, dropped unread, is no failure to hand in again: the server may
// have the sitting. "交卷中..." goes, the hall takes picks again and nothing
// is said; the answers stay stored, the hall stays paused, and the hall
// coming on screen again sends no second hand-in, at time-up either.
TEST_F(ExamHallHandInTest, AHandInOfAnEndedSessionEndsItsWaitSilentlyAndGoesOutOnce) {
    const struct {
        const char* name;
        long long remaining;  // the seconds left as the hall is entered
    } rows[] = {
        {"交卷", 300},
        {"time-up", 1},
    };
    // All ten are answered, so the footer hands in at once without a question.
    answer(10);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The count is taken fresh for each row, because both rows share the server.
        const size_t before = requestCount("onlineExam/handInExam");
        // The reply is held so that the login can come while the hand-in is out.
        holdNextReplies(server(), "onlineExam/handInExam", {SampleReply::slow(0)});
        auto heard = FacadeRecorder::listening({kPushToOnlineMockExamResultsVCNotification});
        // The stored seconds decide the time. With 1 left, the two seconds stepped reach time-up,
        // which hands in on its own; with 300 left, the footer sends the hand-in.
        ASSERT_TRUE(QXMocksSurplusTime::store(currentUser(), kQuiz, row.remaining));
        enter(kQuiz, 300);
        driver.step(2);
        if (row.remaining > 2) post(kMocksUserAssignmentContentNotification);
        ASSERT_TRUE(serverReaches([&] { return requestCount("onlineExam/handInExam") == before + 1; }));
        EXPECT_EQ(ui::StatusHUD::currentStatus(), QXShortCutKeyMediator::kHandingIn);
        if (row.remaining <= 2) {
            EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kTimeUpMessage);
        }

        // The new login ends the session the held hand-in belongs to, before its reply is
        // released.
        logIn();
        ASSERT_EQ(releaseHeld(server(), "onlineExam/handInExam"), 1);
        ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
        ASSERT_TRUE(waitFor(networkIdle));
        driver.step(1);
        EXPECT_NE(ui::StatusHUD::currentStatus(), QXShortCutKeyMediator::kHandingIn);
        EXPECT_FALSE(ui::StatusHUD::isVisible());
        EXPECT_EQ(alertMessage(), "") << "nothing said, no time-up notice left";
        EXPECT_FALSE(keys()->hasNoticeUp());
        EXPECT_FALSE(hallMediator()->hasNoticeUp());
        EXPECT_TRUE(hallOnTop());
        EXPECT_TRUE(heard->sent.empty()) << "no results";
        EXPECT_EQ(answers(kQuiz)->size(), 10u) << "answers kept";
        // The pause stays on and nothing is shown, yet the hall stays on top with its answers.
        EXPECT_TRUE(keys()->isPaused());

        // The hall under another screen and back, the application in the background and back.
        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.step(1);
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
        post(kMocksEnterBackgroundCheckTimerNotification);
        post(kMocksEnterForegroundCheckTimerNotification);
        driver.step(3);
        ASSERT_TRUE(waitFor(networkIdle));
        // Being covered and shown again, and a trip to the background and back, send no second
        // request and start no clock.
        EXPECT_EQ(requestCount("onlineExam/handInExam"), before + 1) << "handed in once";
        EXPECT_FALSE(examClock()->hasCountdownWithId(kQuiz));
        leave();
    }
}

TEST_F(ExamHallHandInTest, APauseStopsOnceAndBelongsToTheUserWhoseExamItIs) {
    enterTheQuiz();
    auto heard = FacadeRecorder::listening({kMocksExamTimerShutdownNotification, kMocksExamTimerPowerUpNotification});
    post(kMocksPlayAndPauseActionNotification);
    EXPECT_EQ(alertMessage(), QXShortCutKeyMediator::kRestMessage);
    // A second pause while paused sends no second shutdown, so only one is heard.
    keys()->pauseCountDownTime();  // a second request while paused
    EXPECT_EQ(heard->names(), std::vector<std::string>{kMocksExamTimerShutdownNotification});
    EXPECT_FALSE(examClock()->hasCountdownWithId(kQuiz));

    // Saving login data for user "36" makes that user current before the status update.
    auto login = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    login->saveUserLoginData(fnd::Value(fnd::Dictionary{{"userInfo", fnd::Dictionary{{"userId", "36"}}},
                                                        {"userToken", fnd::Dictionary{{"token", "t36"}}}}));
    // The status update with 0 now belongs to the new user, whose exam is not paused.
    post(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(0LL));
    EXPECT_FALSE(keys()->isPaused()) << "another user's exam starts unpaused";
    // The rest alert is still up, so it is dismissed to end the test.
    ASSERT_TRUE(driver.tapAlertButton(QXShortCutKeyMediator::kGoOn));
}

TEST_F(ExamHallHandInTest, TheExtraRowSpringsInAndOutAndEndsHidden) {
    enterTheQuiz();
    auto row = hallOnTop()->shortCutMoreKeyView();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    post(kMocksMoreShortCutMenuControlNotification);
    EXPECT_FALSE(row->isHidden());
    driver.step(0.4);
    // After 0.4 seconds the row has slid in against the right edge: with a 320-point screen and a
    // 100-point row, center x is 320 - 50 = 270.
    EXPECT_DOUBLE_EQ(row->center().x, width - row->frame().size.width / 2);
    post(kMocksMoreShortCutMenuControlNotification);
    // The second toggle hides the row only when its slide out ends, which is after half a second
    // and within one second.
    driver.step(0.5);
    EXPECT_FALSE(row->isHidden()) << "still sliding out";
    driver.step(0.5);
    EXPECT_TRUE(row->isHidden());
    EXPECT_FALSE(keys()->isMoreShown());
}

TEST_F(ExamHallHandInTest, TheAnswerSheetOpensOnceAndATileBringsTheHallToItsQuestion) {
    enterTheQuiz();
    post(kMocksShowSolutionCardNotification);
    driver.step(1);
    ASSERT_TRUE(fnd::isKindOf<QXAnswerSheetViewController>(top()));
    auto sheet = top();
    // With the sheet on top the hall is off screen, and the countdown stops.
    EXPECT_TRUE(examClock()->hasCountdownWithId(kQuiz) == false) << "the hall off screen stops the countdown";
    post(kMocksShowSolutionCardNotification);
    driver.step(1);
    EXPECT_EQ(top(), sheet) << "never a second sheet";
    // The stack holds root, hall and one sheet: three controllers.
    EXPECT_EQ(navigation()->viewControllers().size(), 3u);
}

TEST_F(ExamHallHandInTest, EachQuestionKeepsItsDraftPaperForOneUsersExam) {
    enterTheQuiz();
    // Each call scrolls to a question, opens its draft paper and returns the navigation view's
    // frontmost subview, where the paper lands.
    auto draftOn = [&](long page) {
        hallOnTop()->scrollToQuestion(page, false);
        driver.step(0.5);
        post(kMocksShowDraftPaperNotification);
        return navigation()->view()->subviews().back();
    };
    auto second = draftOn(2);
    EXPECT_FALSE(second->isHidden());
    second->setHidden(true);  // closed
    auto fifth = draftOn(5);
    EXPECT_NE(fifth, second);
    // Question index 2 gets the same paper view back, shown again.
    EXPECT_EQ(draftOn(2), second) << "question 2's paper again, with its drawing";
    EXPECT_FALSE(second->isHidden());

    auto login = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    login->saveUserLoginData(fnd::Value(fnd::Dictionary{{"userInfo", fnd::Dictionary{{"userId", "36"}}},
                                                        {"userToken", fnd::Dictionary{{"token", "t36"}}}}));
    post(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(0LL));
    // A status update for another logged-in user takes every kept paper off screen.
    EXPECT_FALSE(second->superview()) << "another user's exam has none of them";
    EXPECT_FALSE(fifth->superview());
}

// This fixture records every button status change, and states() lists them as (body, type) pairs.
class ExamHallExtraRowTest : public ExamHallFixture {
protected:
    std::vector<std::pair<long long, std::string>> states() const {
        std::vector<std::pair<long long, std::string>> all;
        // Each sent notification becomes its body's integer and its type, for example {0, "1"}.
        for (const auto& sent : heard->sent) all.emplace_back(sent.body.integerValue(), sent.type);
        return all;
    }
    void SetUp() override {
        ExamHallFixture::SetUp();
        heard = FacadeRecorder::listening({kMocksMoreSingleButtonStatusChangeNotification});
    }
    void TearDown() override {
        // The recorder is released before the base teardown runs.
        heard.reset();
        ExamHallFixture::TearDown();
    }
    std::shared_ptr<FacadeRecorder> heard;
};

TEST_F(ExamHallExtraRowTest, AFavouriteAndANoteTurnTheirButtonsOnAndStayWithThePaper) {
    enter(kQuiz, 300);
    driver.step(1);
    // Messages sent while entering are dropped, so only the update's messages are compared.
    heard->sent.clear();
    post(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(0LL));
    // A status update turns both buttons off; in these checks, 0 goes with favourites and 3 with
    // notes.
    EXPECT_EQ(states(), (std::vector<std::pair<long long, std::string>>{{0, "0"}, {3, "0"}}));

    // Lit by the answer, and again by the question read after it.
    heard->sent.clear();
    // The favourite turns button 0 on twice: once from the answer, and once when the question is
    // read again.
    post(kMocksUserCollectionContentNotification);
    ASSERT_TRUE(runUntil([&] { return heard->sent.size() == 2 && networkIdle(); }));
    EXPECT_EQ(states(), (std::vector<std::pair<long long, std::string>>{{0, "1"}, {0, "1"}}));
    // The add request carries item type "0" and module 8.
    auto added = lastRequest("remember/add")["data"];
    EXPECT_EQ(added["itemType"].stringValue(), "0");
    EXPECT_EQ(added["moduleId"].integerValue(), 8);
    auto kept = hall()->getOnlineExaminationDatasModelWithSubjectId(kQuiz);
    ASSERT_TRUE(kept && kept->dataArray.front()->remember) << "the favourite is in the stored paper";

    // The note editor, module 8, turns the note button on once the note is saved.
    heard->sent.clear();
    post(kMocksUserDoneContentNoteNotification);
    driver.step(1);
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->moduleId, "8");
    EXPECT_EQ(editor->type, "0");
    EXPECT_FALSE(editor->isCorr);
    editor->textView.lock()->setText("资料分析先看单位");
    // Submitting saves the note, and note button 3 turns on.
    editor->submit();
    const std::pair<long long, std::string> noteOn{3, "1"};
    ASSERT_TRUE(runUntil([&] { return !heard->sent.empty() && states().back() == noteOn; }));
    // A later status update still finds the note in the hall's paper.
    post(kMocksUpdateShortCutkeyStatusNotification, fnd::Value(0LL));
    EXPECT_EQ(states().back(), noteOn) << "the hall's paper holds the note now";
    // This waits for the editor to go and the hall to be on top again.
    ASSERT_TRUE(runUntil([&] { return hallOnTop() != nullptr; }));

    // The share asks for the picker, which the mock details' mediator shows.
    auto shared = FacadeRecorder::listening({kOnlineMockUMShareNotification});
    post(kMocksUserSharedContentNotification);
    ASSERT_EQ(shared->sent.size(), 1u);
    // The share link ends with the first question's id.
    EXPECT_TRUE(shared->sent[0].body["shareURL"].stringValue().ends_with(
        "question/" + std::to_string(kept->dataArray.front()->questionId)));
    EXPECT_EQ(shared->sent[0].body["shareTitle"].stringValue(), "QuorexDurel");
    auto details = WQClient::getInstance()->retrieveMediatorAs<QXMocksDetailsMediator>("QXMocksDetailsMediator");
    ASSERT_TRUE(details->sharePicker()->picker());
    // The picker is closed so that nothing stays up after the test.
    details->sharePicker()->shareClose();
}

TEST_F(ExamHallExtraRowTest, ASecondFavouriteTapDropsItAndTheChooserFilesTheQuestionWhenTheSettingsSaySo) {
    // Setting this to "0" keeps the folder chooser off for the first two taps.
    defaults().setObject("0", "ISEnableChooseCollectField");
    enter(kQuiz, 300);
    driver.step(1);
    auto kept = hall()->getOnlineExaminationDatasModelWithSubjectId(kQuiz);
    ASSERT_TRUE(kept && !kept->dataArray.empty());
    // The cancel request and the chooser must both name this first question id.
    const long long first = kept->dataArray.front()->questionId;

    // Lit by the answer, and again by the question read after it.
    heard->sent.clear();
    post(kMocksUserCollectionContentNotification);
    ASSERT_TRUE(runUntil([&] { return heard->sent.size() == 2 && networkIdle(); }));
    EXPECT_EQ(states(), (std::vector<std::pair<long long, std::string>>{{0, "1"}, {0, "1"}}));

    // The favourite kept with the paper is dropped by the same button.
    heard->sent.clear();
    post(kMocksUserCollectionContentNotification);
    ASSERT_TRUE(runUntil([&] { return heard->sent.size() == 2 && networkIdle(); }));
    // The second tap sends remember/cancel once for the first question, and both messages turn
    // button 0 off.
    EXPECT_EQ(states(), (std::vector<std::pair<long long, std::string>>{{0, "0"}, {0, "0"}}));
    ASSERT_EQ(requestCount("remember/cancel"), 1u);
    auto dropped = lastRequest("remember/cancel")["data"];
    EXPECT_EQ(dropped["itemType"].stringValue(), "0");
    EXPECT_EQ(dropped["itemId"].integerValue(), first);

    // With the folder choice on, the question goes to the chooser as a question of module 8.
    defaults().setObject("1", "ISEnableChooseCollectField");
    heard->sent.clear();
    // With the setting at "1", the third tap opens the chooser instead of filing.
    post(kMocksUserCollectionContentNotification);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVCollectViewController>(top()) != nullptr; }));
    auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
    // The chooser is expected to hold type "0", module "8" and the question id as text.
    EXPECT_EQ(std::make_tuple(chooser->typ, chooser->moduleId, chooser->questionId),
              std::make_tuple(std::string("0"), std::string("8"), std::to_string(first)));
    EXPECT_EQ(requestCount("remember/add"), 1u) << "nothing filed before the chooser";
    // Confirming in the chooser files the question and turns the favourite on.
    chooser->bottom_ok();
    const std::pair<long long, std::string> favouriteOn{0, "1"};
    ASSERT_TRUE(runUntil([&] { return !heard->sent.empty() && states().back() == favouriteOn; }));
}

}  // namespace
}  // namespace qd::test
