// The practice run against the sample server: answers written into their
// questions, the pending list, the batch rule and the payload of
// "do/practice", the run's id, the last-question alert, and the posts made
// while another is on its way, refused or lost: every answer reaches the
// server's run exactly once.
#include "practice/drill/YVPracticeRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "practice/drill/YVPracticeKeptAnswers.h"
#include "questions/AnswerAnalysisPage.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/StoreFaults.h"

namespace {

using qd::test::SampleReply;

constexpr const char* kCategory = "10";

// The screen's side, as the practice screen gives it: questions, clock, and the moves it makes.
class ScreenSide : public fnd::Object, public YVPracticeRunHost {
public:
    std::vector<YVXingCeDetailPtr> questions;
    int backToFirst = 0;
    int leaves = 0;
    std::vector<std::shared_ptr<ui::ViewController>> pushed;

    std::vector<YVXingCeDetailPtr> practiceRunQuestions() override { return questions; }
    YVPracticeRunPayload::Clock practiceRunClock() override { return {.startTime = 1700000000.4, .doTime = 125}; }
    void practiceRunBackToFirstQuestion() override { ++backToFirst; }
    void practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) override { pushed.push_back(screen); }
    void practiceRunLeave() override { ++leaves; }
};

class YVPracticeRunTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // refusals come back to the caller, as the error-code handler does
        logIn();
        loadQuestions();
        screen = std::make_shared<ScreenSide>();
        screen->questions = questions;
        run = YVPracticeRun::make(kCategory, "言语理解与表达", screen);
    }

    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        const fnd::Value& token = login->reply["data"]["userToken"];
        uid = token["uid"].stringValue();
        auto& defaults = fnd::UserDefaults::standard();
        defaults.setObject(fnd::json::write(token).value_or(""), "UserLoginTokenKey");
        defaults.setObject(uid, "UserID");
    }

    void loadQuestions() {
        for (int page = 1; page <= 3; ++page) {
            auto reply =
                post("question/practice",
                     fnd::Dictionary{{"categoryIds", fnd::Value::array({kCategory})}, {"page", page}, {"size", "10"}});
            ASSERT_TRUE(reply->succeeded);
            for (const auto& element : reply->reply["data"].array())
                questions.push_back(YVXingCeDetail::withDict(element));
        }
        ASSERT_GE(questions.size(), 12u);
    }

    // The answer record the practice page makes for question i (choosing the first option).
    fnd::Value answer(std::size_t i, const char* choice = "0", int isRight = 1) const {
        return fnd::Value(fnd::Dictionary{{"categoryId", kCategory},
                                          {"questionId", questions.at(i)->questionId},
                                          {"userChoice", choice},
                                          {"isRight", isRight},
                                          {"doTime", 7}});
    }

    void answerQuestions(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) run->lianxiPlistFileWrite(answer(i), false);
    }

    bool waitForQuiet() {
        bool quiet = waitFor([&] { return !run->isPosting(); });
        drainMainQueue();
        return quiet;
    }

    fnd::Value posts() { return server().requests("do/practice"); }
    fnd::Value sentPayload(std::size_t index) { return posts().at(index)["data"]; }

    // The server's runs of the user.
    fnd::Value serverRuns() { return server().state()["handlers"]["bank"]["users"][uid]["runs"]; }
    // How often each question's answer reached the server, over all runs.
    std::map<std::string, int> arrivals() {
        std::map<std::string, int> counts;
        fnd::Value runs = serverRuns();
        for (const auto& serverRun : runs.array()) {
            fnd::Value received = serverRun["received"];
            for (const auto& entry : received.array()) ++counts[entry["questionId"].stringValue()];
        }
        return counts;
    }
    std::string questionId(std::size_t i) const { return questions.at(i)->questionId.stringValue(); }

    std::vector<YVXingCeDetailPtr> questions;
    std::shared_ptr<ScreenSide> screen;
    std::shared_ptr<YVPracticeRun> run;
    std::string uid;
    ui::Driver driver;
};

TEST_F(YVPracticeRunTest, AnAnswerIsWrittenIntoItsQuestionAndWaitsUntilFiveArePending) {
    run->lianxiPlistFileWrite(answer(2, "1", 0), false);
    EXPECT_EQ(questions[2]->userChoice, fnd::Value("1"));
    EXPECT_EQ(questions[2]->isRight, fnd::Value(0));
    EXPECT_EQ(questions[2]->doTime, fnd::Value(7));
    EXPECT_EQ(questions[3]->userChoice, fnd::Value(""));
    answerQuestions(3, 6);
    drainMainQueue();
    EXPECT_FALSE(run->isPosting());
    EXPECT_EQ(posts().count(), 0u);
    EXPECT_EQ(run->datiArray().count(), 4u);
}

TEST_F(YVPracticeRunTest, TheFifthAnswerPostsTheBatchAndTheNextBatchCarriesTheRunsId) {
    answerQuestions(0, 5);
    ASSERT_TRUE(run->isPosting());
    ASSERT_TRUE(waitForQuiet());
    ASSERT_EQ(posts().count(), 1u);
    fnd::Value first = sentPayload(0);
    fnd::Value summary = first["doQuestion"];
    EXPECT_EQ(summary.dictionary().keys(), (std::vector<std::string>{"id", "moduleId", "startTime", "endTime", "doTime",
                                                                     "categoryId", "doCount", "doRightCount"}));
    EXPECT_EQ(summary["id"], fnd::Value(""));
    EXPECT_EQ(summary["moduleId"], fnd::Value("1"));
    EXPECT_EQ(summary["startTime"], fnd::Value("1700000000"));
    EXPECT_TRUE(summary["endTime"].isText());
    EXPECT_EQ(summary["doTime"], fnd::Value(125));
    EXPECT_EQ(summary["categoryId"], fnd::Value(kCategory));
    EXPECT_EQ(summary["doCount"], fnd::Value(5));
    EXPECT_EQ(summary["doRightCount"], fnd::Value(5));
    ASSERT_EQ(first["doQuestionDetails"].count(), 5u);
    EXPECT_EQ(first["doQuestionDetails"].at(0), answer(0));
    EXPECT_EQ(run->datiArray().count(), 0u);
    ASSERT_FALSE(run->doId().empty());

    answerQuestions(5, 10);
    ASSERT_TRUE(waitForQuiet());
    ASSERT_EQ(posts().count(), 2u);
    fnd::Value second = sentPayload(1);
    EXPECT_EQ(second["doQuestion"]["id"], fnd::Value(run->doId()));
    EXPECT_EQ(second["doQuestionDetails"].at(0)["questionId"], questions[5]->questionId);
    ASSERT_EQ(serverRuns().count(), 1u);
    EXPECT_EQ(serverRuns().at(0)["received"].count(), 10u);
}

TEST_F(YVPracticeRunTest, AQuestionAnsweredTwiceBeforeAPostIsOneRecordTheLatestAtTheEnd) {
    run->lianxiPlistFileWrite(answer(0, "0"), false);
    run->lianxiPlistFileWrite(answer(1, "2"), false);
    run->lianxiPlistFileWrite(answer(0, "3", 0), false);
    fnd::Value pending = run->datiArray();
    ASSERT_EQ(pending.count(), 2u);
    EXPECT_EQ(pending.at(0)["questionId"], questions[1]->questionId);
    EXPECT_EQ(pending.at(1), answer(0, "3", 0));
    EXPECT_EQ(questions[0]->userChoice, fnd::Value("3"));
}

// The alert on screen, or nothing.
std::shared_ptr<ui::AlertView> shownAlert(const ui::Driver& driver) {
    auto alerts = driver.viewsOfClass<ui::AlertView>();
    return alerts.empty() ? nullptr : alerts.front();
}

// How the server answers a post.
enum class Meets { Slow, Refusal, ServerDown };

SampleReply replyMeeting(Meets meets) {
    switch (meets) {
    case Meets::Slow: return SampleReply::slow(0.3);
    case Meets::Refusal:
        return SampleReply::withBody(fnd::Dictionary{{"respCode", "5001"}, {"respDesc", "服务器繁忙，请稍后再试"}});
    case Meets::ServerDown: break;
    }
    return SampleReply::htmlPage(503, "<html>down</html>");  // as a server that is down answers
}

struct FirstReply {
    const char* name;
    Meets meets;
};
void PrintTo(const FirstReply& reply, std::ostream* out) { *out << reply.name; }

class YVPracticeRunFirstReplyTest : public YVPracticeRunTest, public ::testing::WithParamInterface<FirstReply> {};

// Five answers start a post; two more are made while it is on its way, then
// three after it. Whatever the first post meets, leaving at the end has
// brought every answer to the server exactly once, in posts that never
// overlapped and that all name the run once it has an id.
TEST_P(YVPracticeRunFirstReplyTest, EveryAnswerArrivesOnceWhateverTheFirstPostMeets) {
    server().setNextReply("do/practice", replyMeeting(GetParam().meets));
    answerQuestions(0, 5);
    ASSERT_TRUE(run->isPosting());
    answerQuestions(5, 7);
    ASSERT_TRUE(waitForQuiet());
    answerQuestions(7, 10);
    ASSERT_TRUE(waitForQuiet());
    run->back();
    ASSERT_TRUE(waitFor([&] { return screen->leaves == 1; }));

    std::map<std::string, int> expected;
    for (std::size_t i = 0; i < 10; ++i) expected[questionId(i)] = 1;
    EXPECT_EQ(arrivals(), expected);
    EXPECT_EQ(serverRuns().count(), 1u) << "the batches form one run";
    EXPECT_EQ(run->datiArray().count(), 0u);
    // Posts name no run until one was accepted, and the run's id from then on.
    bool named = false;
    fnd::Value sent = posts();
    for (const auto& request : sent.array()) {
        std::string id = request["data"]["doQuestion"]["id"].stringValue();
        if (named || !id.empty()) {
            EXPECT_EQ(id, run->doId());
        }
        named = named || !id.empty();
    }
    EXPECT_TRUE(named);
    EXPECT_FALSE(shownAlert(driver)) << "no message for a batch the server will get later";
}

INSTANTIATE_TEST_SUITE_P(Replies, YVPracticeRunFirstReplyTest,
                         ::testing::Values(FirstReply{"Slow", Meets::Slow}, FirstReply{"Refused", Meets::Refusal},
                                           FirstReply{"ServerDown", Meets::ServerDown}),
                         [](const ::testing::TestParamInfo<FirstReply>& info) { return std::string(info.param.name); });

TEST_F(YVPracticeRunTest, AQuestionAnsweredAgainWhileItsPostIsOnTheWayKeepsItsNewAnswer) {
    server().setNextReply("do/practice", SampleReply::slow(0.3));
    answerQuestions(0, 5);
    run->lianxiPlistFileWrite(answer(1, "2", 0), false);
    ASSERT_TRUE(waitForQuiet());
    ASSERT_EQ(run->datiArray().count(), 1u);
    EXPECT_EQ(run->datiArray().at(0), answer(1, "2", 0));

    run->back();
    ASSERT_TRUE(waitFor([&] { return screen->leaves == 1; }));
    fnd::Value received = serverRuns().at(0)["received"];
    std::vector<std::string> choicesOfSecond;
    for (const auto& entry : received.array())
        if (entry["questionId"].stringValue() == questionId(1))
            choicesOfSecond.push_back(entry["userChoice"].stringValue());
    EXPECT_EQ(choicesOfSecond, (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(received.count(), 6u);
}

TEST_F(YVPracticeRunTest, LeavingWithNothingPendingPostsNothing) {
    run->back();
    EXPECT_EQ(screen->leaves, 1);
    drainMainQueue();
    EXPECT_EQ(posts().count(), 0u);
}

TEST_F(YVPracticeRunTest, LeavingWaitsForThePostOnItsWayThenSendsTheRest) {
    server().setNextReply("do/practice", SampleReply::slow(0.3));
    answerQuestions(0, 6);
    run->back();
    EXPECT_EQ(screen->leaves, 0);
    ASSERT_TRUE(waitFor([&] { return screen->leaves == 1; }));
    ASSERT_EQ(posts().count(), 2u);
    EXPECT_EQ(sentPayload(1)["doQuestion"]["doCount"], fnd::Value(1));
    EXPECT_EQ(sentPayload(1)["doQuestion"]["id"], fnd::Value(run->doId()));
}

// What the candidate chooses when the post made on leaving did not go through.
struct LeavingChoice {
    const char* name;
    bool refused;  // else the server is down
    long button;   // 0 stay, 1 keep and leave, 2 give up and leave
    std::string message;
};

void PrintTo(const LeavingChoice& choice, std::ostream* out) { *out << choice.name; }

class YVPracticeRunLeavingTest : public YVPracticeRunTest, public ::testing::WithParamInterface<LeavingChoice> {};

TEST_P(YVPracticeRunLeavingTest, AFailedPostOnLeavingSaysWhyAndTheCandidateDecides) {
    const LeavingChoice& choice = GetParam();
    answerQuestions(0, 3);
    server().setNextReply("do/practice", replyMeeting(choice.refused ? Meets::Refusal : Meets::ServerDown));
    run->back();
    ASSERT_TRUE(waitFor([&] { return shownAlert(driver) != nullptr; }));
    auto alert = shownAlert(driver);
    EXPECT_EQ(alert->title, "系统提示");
    EXPECT_EQ(alert->message.rfind(choice.message, 0), 0u) << alert->message;
    EXPECT_NE(alert->message.find("\n未提交的答案可以保留到下次练习时提交。"), std::string::npos) << alert->message;
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "保留答案并退出");
    EXPECT_EQ(screen->leaves, 0);
    ASSERT_TRUE(driver.tapAlertButton(choice.button));
    driver.settle();

    EXPECT_EQ(screen->leaves, choice.button == 0 ? 0 : 1);
    EXPECT_EQ(run->datiArray().count(), choice.button == 0 ? 3u : 0u);
    if (choice.button == 0) {
        run->back();  // a second try, now answered
        ASSERT_TRUE(waitFor([&] { return screen->leaves == 1; }));
        EXPECT_EQ(arrivals().size(), 3u);
        return;
    }
    // A new run of the category sends what was kept with its first post.
    auto next = YVPracticeRun::make(kCategory, "言语理解与表达", screen);
    EXPECT_EQ(next->datiArray().count(), choice.button == 1 ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Choices, YVPracticeRunLeavingTest,
                         ::testing::Values(LeavingChoice{"RefusedStay", true, 0, "服务器繁忙，请稍后再试"},
                                           LeavingChoice{"RefusedKeep", true, 1, "服务器繁忙，请稍后再试"},
                                           LeavingChoice{"DownKeep", false, 1, "网络异常，答题记录没有提交"},
                                           LeavingChoice{"DownGiveUp", false, 2, "网络异常，答题记录没有提交"}),
                         [](const ::testing::TestParamInfo<LeavingChoice>& info) {
                             return std::string(info.param.name);
                         });

// Answers recorded while the disk takes no more (a real write past the
// file-size limit) live in memory only: the alert of a failed post on
// leaving says they could not be saved and promises nothing for the next
// practice; leaving without giving them up still hands them to a later run
// while the application runs.
TEST_F(YVPracticeRunTest, AFailedPostOnLeavingPromisesNoAnswersTheDiskDidNotTake) {
    {
        qd::test::FileSizeCap full(0);
        answerQuestions(0, 3);
    }
    EXPECT_FALSE(YVPracticeKeptAnswers::saved());
    server().setNextReply("do/practice", serverDown());
    run->back();
    ASSERT_TRUE(waitFor([&] { return shownAlert(driver) != nullptr; }));
    auto alert = shownAlert(driver);
    EXPECT_EQ(alert->message, "网络异常，答题记录没有提交\n未提交的答案未能保存，请检查存储空间。");
    ASSERT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "继续答题");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "退出");
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "放弃答案并退出");
    ASSERT_TRUE(driver.tapAlertButton(1L));
    driver.settle();
    EXPECT_EQ(screen->leaves, 1);
    EXPECT_EQ(YVPracticeRun::make(kCategory, "言语理解与表达", screen)->datiArray().count(), 3u);
}

TEST_F(YVPracticeRunTest, KeptAnswersBelongToTheirUserAndCategory) {
    answerQuestions(0, 2);
    server().setNextReply("do/practice", serverDown());
    run->back();
    ASSERT_TRUE(waitFor([&] { return shownAlert(driver) != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton(1L));
    driver.settle();
    EXPECT_EQ(YVPracticeRun::make("20", "数量关系", screen)->datiArray().count(), 0u);
    fnd::UserDefaults::standard().setObject("someone-else", "UserID");
    EXPECT_EQ(YVPracticeRun::make(kCategory, "言语理解与表达", screen)->datiArray().count(), 0u);
    fnd::UserDefaults::standard().setObject(uid, "UserID");
    auto next = YVPracticeRun::make(kCategory, "言语理解与表达", screen);
    ASSERT_EQ(next->datiArray().count(), 2u);
    next->back();
    ASSERT_TRUE(waitFor([&] { return screen->leaves == 2; }));
    EXPECT_EQ(arrivals().size(), 2u);
}

// The application killed in the middle of a run: the run ends without
// leaving. What the server had accepted stays sent; what was still pending,
// or on its way without a reply, goes with the next run of the category.
TEST_F(YVPracticeRunTest, AnswersPendingWhenARunEndsWithoutLeavingGoWithTheNextRun) {
    answerQuestions(0, 5);  // a batch, accepted
    ASSERT_TRUE(waitForQuiet());
    answerQuestions(5, 7);
    server().setNextReply("do/practice", SampleReply::slow(5));
    answerQuestions(7, 10);  // the second batch is on its way when the run ends
    ASSERT_TRUE(run->isPosting());
    run.reset();

    auto next = YVPracticeRun::make(kCategory, "言语理解与表达", screen);
    EXPECT_EQ(next->datiArray().count(), 5u);
    next->back();
    ASSERT_TRUE(waitFor([&] { return screen->leaves == 1; }));
    EXPECT_TRUE(YVPracticeRun::make(kCategory, "言语理解与表达", screen)->datiArray().array().empty())
        << "nothing is left once the next run sent them";
    // The post on its way reached the server, which recorded it before the
    // run ended: its answers arrive again with the next run, the same ones.
    std::map<std::string, int> counts = arrivals();
    EXPECT_EQ(counts.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(counts[questionId(i)], i < 5 ? 1 : 2) << i;
}

TEST_F(YVPracticeRunTest, AnAnswerOnTheLastQuestionIsSentAtOnceAndThenOffersTheWayBack) {
    run->lianxiPlistFileWrite(answer(3), false);
    run->lianxiPlistFileWrite(answer(20), true);
    ASSERT_TRUE(waitFor([&] { return shownAlert(driver) != nullptr; }));
    EXPECT_EQ(sentPayload(0)["doQuestion"]["doCount"], fnd::Value(2));
    auto alert = shownAlert(driver);
    EXPECT_EQ(alert->title, "系统提示");
    EXPECT_EQ(alert->message, "当前已是最后一题，回去做未答题？");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "好");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "查看解析");
    ASSERT_TRUE(driver.tapAlertButton("好"));
    driver.settle();
    EXPECT_EQ(screen->backToFirst, 1);
    EXPECT_EQ(server().requests("question/getHistory").count(), 0u);
}

TEST_F(YVPracticeRunTest, ARefusedLastQuestionPostShowsNoAlert) {
    server().setNextReply("do/practice", replyMeeting(Meets::Refusal));
    run->lianxiPlistFileWrite(answer(20), true);
    ASSERT_TRUE(waitForQuiet());
    EXPECT_FALSE(shownAlert(driver));
    EXPECT_EQ(run->datiArray().count(), 1u);
}

TEST_F(YVPracticeRunTest, TheAnalysisAsksForTheRunsHistory) {
    run->lianxiPlistFileWrite(answer(20), true);
    ASSERT_TRUE(waitFor([&] { return shownAlert(driver) != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton("查看解析"));
    ASSERT_TRUE(waitFor([&] { return server().requests("question/getHistory").count() == 1; }));
    fnd::Value sent = lastRequest("question/getHistory")["data"];
    EXPECT_EQ(sent, fnd::Value(fnd::Dictionary{{"id", run->doId()}, {"moduleId", "1"}}));
}

}  // namespace
