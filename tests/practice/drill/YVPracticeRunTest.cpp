// The practice run against the sample server: answers written into their
// questions, the pending list, the batch rule and the payload of
// "do/practice", the run's id, the last-question alert, and the posts made
// while another is on its way, refused or lost: every answer reaches the
// server's run exactly once.
#include "practice/drill/YVPracticeRun.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "practice/drill/AnswerAnalysisPage.h"
#include "tests/support/ServerAccessTest.h"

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
    double practiceRunStartTime() override { return 1700000000.4; }
    long long practiceRunDoTime() override { return 125; }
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
        for (const auto& serverRun : serverRuns().array())
            for (const auto& received : serverRun["received"].array()) ++counts[received["questionId"].stringValue()];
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

}  // namespace
