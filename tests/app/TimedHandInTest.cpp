// The hand-in of timed work against the sample server, with the countdown on
// the manual clock and the score reports made from "Main": what is posted,
// what an accepted hand-in clears and opens, what a refused or failed one
// keeps and says, what a sitting the server had already ends with, and that
// one hand-in at a time reaches the server.
#include "practice/timed/YVTimedHandIn.h"

#include <gtest/gtest.h>

#include <optional>

#include "account/QXUserLoginProxy.h"
#include "core/QXSystemConfig.h"
#include "core/YVNetWorkTool.h"
#include "exam/reports/YVChengJiDanViewController.h"
#include "exam/reports/YVChengJiDan_ceshiViewController.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/Format.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertBoxView.h"
#include "platform/ui/StatusHUD.h"
#include "questions/pages/YVSavedAnswers.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/StoreFaults.h"

namespace {

using qd::test::SampleReply;

// The timed screen as far as the countdown and the hand-in need one: time-up hands in.
class TimedScreen : public ui::ViewController, public YVTimedCountdownHost, public YVTimedHandInHost {
public:
    // Set after the countdown exists, because YVTimedHandIn::forTest takes that countdown;
    // countdownRanOut calls it.
    std::shared_ptr<YVTimedHandIn> handIn;
    // The value handInQuestionCount reports. openTest sets it to the number of question ids that
    // loadTest read.
    long questionCount = 0;
    // Counts handInCancelled calls. The open-questions test expects 1 after a single "取消" with
    // time left.
    int cancelled = 0;
    bool inFront = true;  // shown, the application in front

    void countdownShows(const std::string&) override {}
    // Time-up goes straight to jiaojuan, not readyJiaojuan. With nothing picked, the time-up test
    // still sees a post and never taps an alert.
    void countdownRanOut() override { handIn->jiaojuan(); }
    std::shared_ptr<ui::ViewController> handInScreen() override { return self<TimedScreen>(); }
    long handInQuestionCount() override { return questionCount; }
    void handInCancelled() override { ++cancelled; }
    // Counts handedInAlready calls. The sitting-already-handed-in test expects 0 while its alert
    // is up and 1 only after "我知道了" is tapped.
    void handedInAlready() override { ++leftHandedIn; }
    int leftHandedIn = 0;
    // The background test sets inFront to false so that countdown->start() after the failed
    // hand-in is expected to leave the clock stopped.
    bool countdownMayRun() const override { return inFront; }
};

// Each test starts logged in against the sample server, with a driver on the manual clock and a
// navigation stack.
class TimedHandInTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        // When the base set-up failed fatally, logIn is skipped so that the test reports that
        // failure and not a second one.
        if (HasFatalFailure()) return;
        logIn();
    }

    // A reply of the server to the older request helper.
    fnd::Value ask(const std::string& path, const std::string& data) {
        // Stays nil until the success block fills it. The failure block drops the error, so a
        // failed request makes runUntil time out, and the EXPECT names the path.
        fnd::Value reply;
        YVNetWorkTool::postHttpResquestWithUrl(
            QXSystemConfig::sharedQXSystemConfig()->APIUrl() + path, fnd::Dictionary{{"data", data}},
            [&](const fnd::Value& r) { reply = r; }, [](const net::ErrorPtr&) {});
        EXPECT_TRUE(runUntil([&] { return !reply.isNil(); })) << path;
        return reply;
    }

    // The test of 实词辨析 as the server gives it: its subject and question ids.
    void loadTest() {
        // The category id "1011" here is the same one that openTest passes to
        // YVTimedHandIn::forTest.
        fnd::Value reply = ask("question/testing", R"({"categoryIds":["1011"]})");
        subjectId = reply["data"]["subjectId"].stringValue();
        for (const auto& question : reply["data"]["questionInfos"].array())
            questionIds.push_back(question["questionId"].stringValue());
        // With two or more ids, pick(all() - 1) answers at least one question and leaves at least
        // one open.
        ASSERT_GE(questionIds.size(), 2u);
    }

    // A mock paper of 20 questions, as the paper list and the paper screen get it.
    void loadPaper() {
        // Only the first listed row with exactly 20 questions is used. Its doTime becomes the
        // countdown of forPaper.
        fnd::Value list = ask("subject/list", R"({"questionType":12,"page":1,"size":"100"})");
        for (const auto& row : list["data"].array()) {
            if (row["questionCount"].integerValue() != 20) continue;
            subjectId = row["questionSubjectId"].stringValue();
            doTime = static_cast<int>(row["doTime"].integerValue());
            break;
        }
        // No 20-question paper in the list leaves subjectId empty, and the test stops here.
        ASSERT_FALSE(subjectId.empty());
        fnd::Value questions = ask("question/exam", fnd::format(R"({"subjectId":"%@"})", subjectId));
        for (const auto& question : questions["data"].array())
            questionIds.push_back(question["questionId"].stringValue());
        ASSERT_EQ(questionIds.size(), 20u);
    }

    // The screen on the navigation stack with its countdown begun.
    void openTest() {
        loadTest();
        screen = std::make_shared<TimedScreen>();
        // The order matters: the countdown is made first because both the screen's hand-in and
        // forTest need it. The screen is pushed and stepped once before beginAttempt starts the
        // attempt.
        countdown = YVTimedCountdown::forTest(subjectId, screen);
        screen->handIn = YVTimedHandIn::forTest(countdown, screen, fnd::Value::array({"1011"}), "实词辨析");
        // Every loaded question counts, so a hand-in with fewer picks has open questions and
        // readyJiaojuan asks first.
        screen->questionCount = static_cast<long>(all());
        navigation()->pushViewController(screen, false);
        driver.step(1);
        countdown->beginAttempt();
    }

    // Saves answers for the first count questions. Question 0 is always wrong and the rest take
    // isRight. For example, pick(5) gives 4 right answers, which is why the accepted test expects
    // all() - 1 right answers.
    void pick(std::size_t count, int isRight = 1) {
        for (std::size_t i = 0; i < count; ++i)
            YVSavedAnswers::write(fnd::Value(subjectId), fnd::Dictionary{{"questionId", questionIds[i]},
                                                                         {"userChoice", "1"},
                                                                         {"isRight", i == 0 ? 0 : isRight},
                                                                         {"doTime", 3}});
    }

    std::size_t all() const { return questionIds.size(); }
    // Gives the message of the newest AlertBoxView, or an empty string when no box is shown.
    std::string alertMessage() const {
        auto boxes = driver.viewsOfClass<ui::AlertBoxView>();
        return boxes.empty() ? std::string() : boxes.back()->message();
    }
    // Counts the requests to do/testing, the path a test's hand-in posts to. A paper posts to
    // do/exam instead.
    std::size_t posts() { return requestCount("do/testing"); }
    // Returns the "data" of the latest do/testing request. It needs at least one post to exist.
    fnd::Value lastPost() { return server().requests("do/testing").array().back()["data"]; }
    bool progressKept() {
        YVSavedProgress progress(subjectId);
        // True only when answers, a start time and the seconds left are all still saved.
        return progress.hasAnswers() && progress.startTime() && progress.remainingSeconds();
    }
    template <class Report>
    std::shared_ptr<Report> reportOnTop() {
        // Returns null while the top screen is of another class, so runUntil keeps waiting until
        // the report is pushed.
        return std::dynamic_pointer_cast<Report>(top());
    }

    // The screen's view as drawn, into the folder named by QD_RENDER_SNAPSHOTS, for a person to look at.
    static void keepSnapshot(ui::ViewController& shown, const std::string& name) {
        const char* folder = std::getenv("QD_RENDER_SNAPSHOTS");
        // With the variable unset or empty, nothing is drawn. When renderView gives no image,
        // nothing is written either.
        if (!folder || !*folder) return;
        render::Renderer renderer;
        if (auto image = renderer.renderView(*shown.view()))
            render::writePNG(*image, std::filesystem::path(folder) / name);
    }

    std::string subjectId;
    // Set only by loadPaper. The test path leaves it at 0.
    int doTime = 0;
    std::vector<std::string> questionIds;
    std::shared_ptr<TimedScreen> screen;
    std::shared_ptr<YVTimedCountdown> countdown;
};

TEST_F(TimedHandInTest, AnAcceptedHandInClearsTheProgressAndOpensTheReport) {
    openTest();
    pick(all());
    // 300 seconds on the manual clock become the posted and shown doTime of 300.
    driver.step(300);
    // Read before the hand-in, because an accepted hand-in clears the saved start time, as checked
    // further down.
    const double started = YVSavedProgress(subjectId).startTime()->since1970;
    screen->handIn->readyJiaojuan();
    EXPECT_FALSE(driver.hasAlert()) << "every question answered: no question asked";
    ASSERT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDan_ceshiViewController>() != nullptr; }));

    const fnd::Value sent = lastPost();
    const fnd::Value summary = sent["doQuestion"];
    // moduleId "2" marks a test. The paper test expects "4", the value given to forPaper.
    EXPECT_EQ(summary["moduleId"].stringValue(), "2");
    EXPECT_EQ(summary["subjectId"].stringValue(), subjectId);
    EXPECT_EQ(summary["doTime"].integerValue(), 300);
    EXPECT_EQ(summary["doCount"].integerValue(), static_cast<long long>(all()));
    EXPECT_EQ(summary["doRightCount"].integerValue(), static_cast<long long>(all() - 1));
    // The start time is posted as whole seconds since 1970, written with "%.0f" so no decimals
    // appear.
    EXPECT_EQ(summary["startTime"].stringValue(), fnd::format("%.0f", started));
    EXPECT_EQ(sent["doQuestionDetails"].array().size(), all());

    auto report = reportOnTop<YVChengJiDan_ceshiViewController>();
    EXPECT_TRUE(report->isfromCeshi);
    EXPECT_EQ(report->chengJiDic["doTime"].integerValue(), 300);
    EXPECT_EQ(report->chengJiDic["SubjectTitle"].stringValue(), "实词辨析专项测试");
    EXPECT_FALSE(report->chengJiDic["rank"].stringValue().empty());
    EXPECT_EQ(report->questionSubjectTitle, "实词辨析");
    EXPECT_EQ(report->subjectId, subjectId);
    // The report asks question/getHistory once, with its own id1 as the "id".
    ASSERT_TRUE(runUntil([&] { return requestCount("question/getHistory") == 1; }));
    EXPECT_EQ(server().requests("question/getHistory").array().back()["data"]["id"].stringValue(), report->id1);
    ASSERT_TRUE(runUntil([&] { return !report->loading; }));
    EXPECT_EQ(report->data.size(), all()) << "the grid holds every question of the test";
    // The speed text is built from the 300 seconds and the count of questions done, and it must be
    // on screen.
    const std::string speed = YVScoreReportTexts::secondsPerQuestion(300, static_cast<long long>(all()));
    EXPECT_TRUE(driver.viewWithText(speed)) << "300 s over the questions done: " << driver.dumpTree();
    keepSnapshot(*report, "timed-test-report.png");

    YVSavedProgress progress(subjectId);
    EXPECT_FALSE(progress.hasAnswers());
    EXPECT_FALSE(progress.remainingSeconds());
    EXPECT_FALSE(progress.startTime());
    EXPECT_TRUE(screen->handIn->isJiaojuan());
    // Once handed in, start() is asked to run the clock and the test expects it to stay stopped.
    countdown->start();
    EXPECT_FALSE(countdown->isRunning()) << "handed in: the clock stays stopped";
}

// Whatever way the hand-in fails, the candidate reads why (the server's
// refusal, or that it failed and whether the answers are kept, an alert the
// clock waits for), the saved progress stays, the clock runs on, and the
// candidate can hand in again.
TEST_F(TimedHandInTest, ARefusedOrFailedHandInKeepsTheProgressAndCanBeRetried) {
    struct Case {
        const char* what;
        SampleReply reply;
        const char* shown;
        // Set only in the last case. It caps file size at 0 while pick(1) rewrites question 0, so
        // that write is refused.
        bool diskFull;  // the last pick's write was refused
    };
    // A reply with respCode 2002 counts as refused, and its respDesc is what the candidate reads.
    SampleReply refused = SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", "参数错误"}});
    SampleReply noCode;
    // A success text and data without a respCode are still expected to fail, with the "answers
    // kept" message.
    noCode.json = fnd::Dictionary{{"respDesc", "操作成功"}, {"data", fnd::Dictionary{{"rank", "1"}}}};
    SampleReply broken;
    // A 502 with a non-JSON body is the transport failure.
    broken.status = 502;
    broken.raw = "bad gateway";
    const char* kept = "网络异常，交卷失败，答案和剩余时间已保存，请重新交卷。";
    const Case cases[] = {
        {"refused", refused, "参数错误", false},
        {"no respCode", noCode, kept, false},
        {"transport", broken, kept, false},
        {"transport, the last pick not on disk", broken, "网络异常，交卷失败，答案和剩余时间未能保存，请重新交卷。",
         true},
    };
    openTest();
    pick(all());
    driver.step(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An optional, so the cap lives only for the disk-full case. It is reset before
        // progressKept reads the store again.
        std::optional<qd::test::FileSizeCap> full;
        if (c.diskFull) {
            full.emplace(0);
            pick(1);
        }
        server().setNextReply("do/testing", c.reply);
        const auto before = posts();
        screen->handIn->readyJiaojuan();
        ASSERT_TRUE(runUntil([&] { return !screen->handIn->isInFlight(); }));
        const bool alerted = driver.hasAlert();
        // Some outcomes show an alert and others only a HUD status. Whichever is shown must carry
        // the case's text.
        EXPECT_EQ(alerted ? alertMessage() : ui::StatusHUD::currentStatus(), c.shown);
        if (alerted) {
            EXPECT_FALSE(countdown->isRunning()) << "the clock waits while the candidate reads";
        }
        while (driver.hasAlert()) driver.tapAlertButton(0);
        full.reset();
        // Each attempt posts exactly once, whether it was refused or failed.
        EXPECT_EQ(posts(), before + 1);
        EXPECT_TRUE(progressKept());
        EXPECT_FALSE(screen->handIn->isJiaojuan());
        EXPECT_EQ(top(), screen) << "no report";
        // Once every alert is dismissed, the clock is expected to run again, because the attempt
        // still has time left.
        EXPECT_TRUE(countdown->isRunning()) << "time is left: the clock runs again";
        // Two seconds pass between cases, so each retry happens with less time left.
        driver.step(2);
    }
    // After four failed attempts, this hand-in has no reply set for it and must reach the report.
    screen->handIn->readyJiaojuan();
    EXPECT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDan_ceshiViewController>() != nullptr; }));
}

// The server had the sitting already: an earlier hand-in reached it and
// its answer never came back. The sitting ends as handed in: the candidate
// is told so, the saved progress goes, nothing restarts the clock or hands
// in again, and "我知道了" leaves the screen.
TEST_F(TimedHandInTest, ASittingTheServerHadAlreadyEndsHandedIn) {
    openTest();
    // One question stays open. jiaojuan is called directly, so no "题目未答完" question comes between
    // the call and the post.
    pick(all() - 1);
    driver.step(10);
    // respCode 2010 is the reply that ends the sitting as handed in, and the alert text is
    // expected to equal kHandedInMessage.
    server().setNextReply("do/testing", SampleReply::withBody(fnd::Dictionary{{"respCode", "2010"},
                                                                              {"respDesc", "您已交卷，请勿重复提交"}}));
    screen->handIn->jiaojuan();
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    EXPECT_EQ(alertMessage(), YVTimedHandIn::kHandedInMessage);
    EXPECT_TRUE(screen->handIn->isJiaojuan());
    // takesPicks is expected to be false: the sitting takes no more picks.
    EXPECT_FALSE(screen->handIn->takesPicks());
    YVSavedProgress progress(subjectId);
    EXPECT_FALSE(progress.hasAnswers());
    EXPECT_FALSE(progress.remainingSeconds());
    EXPECT_FALSE(progress.startTime());
    countdown->start();
    EXPECT_FALSE(countdown->isRunning());
    // A second jiaojuan must not post. posts() stays at 1.
    screen->handIn->jiaojuan();
    EXPECT_EQ(posts(), 1u) << "handed in: never again";
    EXPECT_EQ(screen->leftHandedIn, 0);
    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    EXPECT_EQ(screen->leftHandedIn, 1);
    // Leaving after "我知道了" is up to the screen's handedInAlready, and no report is pushed.
    EXPECT_EQ(top(), screen) << "no report";
}

// The application went to the background while a hand-in was on its way;
// the hand-in fails there. No time of the attempt passes until the
// application is back, as for any other time in the background.
TEST_F(TimedHandInTest, AHandInFailingInTheBackgroundLeavesTheClockStoppedUntilTheReturn) {
    openTest();
    pick(all());
    driver.step(3);
    SampleReply broken;
    broken.status = 502;
    broken.raw = "bad gateway";
    // The 0.5-second delay keeps the request in flight while the test pauses the clock and marks
    // the screen as not in front.
    broken.delay = 0.5;
    server().setNextReply("do/testing", broken);
    screen->handIn->readyJiaojuan();
    ASSERT_TRUE(screen->handIn->isInFlight());
    countdown->zanting();  // the application entered the background
    screen->inFront = false;
    ASSERT_TRUE(runUntil([&] { return !screen->handIn->isInFlight(); }));
    while (driver.hasAlert()) driver.tapAlertButton(0);
    // The seconds left when the failure arrives. Ten background seconds must not change them, and
    // two foreground seconds take them to left - 2.
    const int left = countdown->daoshu();
    driver.step(10);
    EXPECT_FALSE(countdown->isRunning()) << "still in the background";
    EXPECT_EQ(countdown->daoshu(), left) << "no time passes in the background";
    screen->inFront = true;
    countdown->start();  // back in the foreground
    driver.step(2);
    EXPECT_EQ(countdown->daoshu(), left - 2);
}

TEST_F(TimedHandInTest, WhileOneHandInIsInFlightNoOtherIsSent) {
    openTest();
    pick(all());
    // respCode "000" with only doQuestionId is an accepted reply that lacks the report's figures.
    SampleReply slow =
        SampleReply::withBody(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Dictionary{{"doQuestionId", "7"}}}});
    slow.delay = 0.5;
    server().setNextReply("do/testing", slow);
    const auto screens = navigation()->viewControllers().size();
    // Three calls while the first post is in flight. Exactly one post and one pushed report are
    // expected, so the stack grows by 1.
    screen->handIn->readyJiaojuan();
    screen->handIn->readyJiaojuan();  // the card
    screen->handIn->jiaojuan();       // time-up
    ASSERT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDan_ceshiViewController>() != nullptr; }));
    driver.step(2);
    EXPECT_EQ(posts(), 1u);
    EXPECT_EQ(navigation()->viewControllers().size(), screens + 1) << "one report";

    auto report = reportOnTop<YVChengJiDan_ceshiViewController>();
    for (const char* key : {"rank", "doUsersCount", "SubjectTitle", "advise"})
        EXPECT_EQ(report->chengJiDic[key].stringValue(), "") << key << ": missing figures are empty texts";
}

TEST_F(TimedHandInTest, AnAcceptedPaperOpensItsReportWithResultsPerPartAndNoWayBack) {
    loadPaper();
    screen = std::make_shared<TimedScreen>();
    screen->questionCount = 20;
    // The paper's countdown uses the doTime of its list row. Its hand-in carries moduleId "4".
    countdown = YVTimedCountdown::forPaper(subjectId, doTime, screen);
    screen->handIn = YVTimedHandIn::forPaper(countdown, screen, "4");
    navigation()->pushViewController(screen, false);
    driver.step(1);
    countdown->beginAttempt();
    pick(all());
    driver.step(60);
    screen->handIn->readyJiaojuan();
    ASSERT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDanViewController>() != nullptr; }));

    // A paper posts to do/exam, so do/testing must stay untouched.
    EXPECT_EQ(requestCount("do/testing"), 0u);
    const fnd::Value summary = server().requests("do/exam").array().back()["data"]["doQuestion"];
    EXPECT_EQ(summary["moduleId"].stringValue(), "4");
    EXPECT_EQ(summary["doTime"].integerValue(), 60);

    auto report = reportOnTop<YVChengJiDanViewController>();
    EXPECT_TRUE(report->isfromKoshi);
    // The paper report hides its back button.
    EXPECT_TRUE(report->navigationItem()->hidesBackButton);
    ASSERT_TRUE(report->chengJiDic["categorys"].isArray());
    ASSERT_FALSE(report->chengJiDic["categorys"].array().empty()) << "the paper's exam points";
    const fnd::Value point = report->chengJiDic["categorys"].array().front();
    EXPECT_GT(point["id"].integerValue(), 0);
    EXPECT_FALSE(point["name"].stringValue().empty());
    ASSERT_TRUE(runUntil([&] { return !report->loading; }));
    // The report loads its parts with subject/part for this paper's subjectId and is expected to
    // show 5 of them.
    EXPECT_EQ(server().requests("subject/part").array().back()["data"]["id"].stringValue(), subjectId);
    EXPECT_EQ(report->cateGoryArray.array().size(), 5u) << "the paper's parts";
    EXPECT_EQ(report->data.size(), 20u);
    const std::string firstPart = report->reportLayout().headerText(1);
    // The header of part 1 must end in "/4)" and also be drawn on screen.
    EXPECT_TRUE(firstPart.ends_with("/4)")) << firstPart;
    EXPECT_TRUE(driver.viewWithText(firstPart)) << driver.dumpTree();
    keepSnapshot(*report, "timed-paper-report.png");
    // An accepted paper clears its saved answers.
    EXPECT_FALSE(YVSavedProgress(subjectId).hasAnswers());
}

TEST_F(TimedHandInTest, TimeUpHandsInWhatIsSavedEvenNothing) {
    openTest();
    // 900 seconds run the test's countdown out. The time-up post that follows carries doTime 900,
    // doCount 0 and no details.
    driver.step(900);
    ASSERT_TRUE(runUntil([&] { return posts() == 1; }));
    const fnd::Value summary = lastPost()["doQuestion"];
    EXPECT_EQ(summary["doTime"].integerValue(), 900);
    EXPECT_EQ(summary["doCount"].integerValue(), 0);
    EXPECT_TRUE(lastPost()["doQuestionDetails"].array().empty());
    EXPECT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDan_ceshiViewController>() != nullptr; }));
}

TEST_F(TimedHandInTest, NothingAnsweredAsksAndPostsNothing) {
    openTest();
    // The seconds left are saved before asking, so the "退出" path below can be checked to keep
    // them.
    YVSavedProgress(subjectId).saveRemainingSeconds(850);
    screen->handIn->readyJiaojuan();
    ASSERT_TRUE(driver.viewWithText("QuorexDurel不喜欢交白卷的同学喔！"));
    // The clock waits while the blank-paper alert is up. "继续答题" starts it again.
    EXPECT_FALSE(countdown->isRunning());
    ASSERT_TRUE(driver.tapAlertButton("继续答题"));
    EXPECT_TRUE(countdown->isRunning());

    screen->handIn->readyJiaojuan();
    // "退出" leaves the screen without posting, and the saved seconds left and start time stay.
    ASSERT_TRUE(driver.tapAlertButton("退出"));
    driver.step(1);
    EXPECT_NE(top(), screen) << "the screen is left";
    EXPECT_EQ(posts(), 0u);
    EXPECT_TRUE(YVSavedProgress(subjectId).remainingSeconds());
    EXPECT_TRUE(YVSavedProgress(subjectId).startTime());
}

TEST_F(TimedHandInTest, OpenQuestionsAskFirstAndCancellingResumesOnlyWithTimeLeft) {
    openTest();
    pick(all() - 1);
    screen->handIn->readyJiaojuan();
    ASSERT_TRUE(driver.viewWithText("题目未答完，是否继续交卷？"));
    // Cancelling with time left resumes the clock and calls handInCancelled once.
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_EQ(screen->cancelled, 1);

    // Time runs out and the server refuses the hand-in: at 0 the candidate can still hand in.
    server().setNextReply("do/testing",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", "参数错误"}}));
    // Time runs out, and the time-up hand-in posts and gets 2002. posts() becomes 1 and nothing is
    // in flight any more.
    driver.step(900);
    ASSERT_TRUE(runUntil([&] { return posts() == 1 && !screen->handIn->isInFlight(); }));
    while (driver.hasAlert()) driver.tapAlertButton(0);
    EXPECT_FALSE(countdown->isRunning());
    screen->handIn->readyJiaojuan();
    // At 0 seconds, cancelling leaves the clock stopped.
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    EXPECT_FALSE(countdown->isRunning()) << "no time left";

    screen->handIn->readyJiaojuan();
    // "确定" sends the second post, which uses the default reply and opens the report.
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    EXPECT_TRUE(runUntil([&] { return posts() == 2; }));
    EXPECT_TRUE(runUntil([&] { return reportOnTop<YVChengJiDan_ceshiViewController>() != nullptr; }));
}

}  // namespace
