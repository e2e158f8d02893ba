// The exam hall records every pick through the exam-hall data before the
// tap's handling returns (read back here from QXDS.db, not memory): single,
// multiple, true/false, a changed answer, a page left without a pick, a pick
// for another paper; the jumps after a single choice up to the last page and
// the hand-in once all are answered; leaving and entering again, and coming
// back from a screen above the hall.
#include <gtest/gtest.h>

#include "mocks/QXMocksNotifications.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

class ExamHallRecordingTest : public ExamHallFixture {
protected:
    void enterWith(std::vector<MockQuestionSpec> specs, size_t count) {
        auto paper = makeMockPaper(kQuiz, count, specs);
        keepPaper(paper);
        enter(kQuiz, 300);
        driver.step(0.5);
    }
    void showPage(long index) {
        hallOnTop()->scrollToQuestion(index, false);
        driver.step(0.5);
    }
};

const MockQuestionSpec kSingle{.funcType = 2, .right = {1}};
const MockQuestionSpec kMultiple{.funcType = 3, .right = {0, 2}};
const MockQuestionSpec kTrueFalse{.funcType = 1, .options = {"对", "错"}, .right = {0}};

TEST_F(ExamHallRecordingTest, EveryPickIsInTheFileWhenItsTapReturns) {
    enterWith({kSingle, kMultiple, kTrueFalse, kSingle, kSingle, kSingle}, 6);
    driver.step(2);
    struct Row {
        const char* name;
        std::function<void()> act;
        long long index;
        std::optional<std::string> choice;  // nothing: no record
        long long isRight;
        long page;  // shown afterwards
    } rows[] = {
        {"a single choice, then the next page", [&] { ASSERT_TRUE(pick(0, 1)); }, 0, "1", 1, 1},
        {"a multiple choice in the order picked",
         [&] {
             ASSERT_TRUE(pick(1, 2));
             ASSERT_TRUE(pick(1, 0));
         },
         1, "2|0", 1, 1},
        {"a changed answer",
         [&] {
             showPage(0);
             ASSERT_TRUE(pick(0, 3));
         },
         0, "3", 0, 1},
        {"true or false",
         [&] {
             showPage(2);
             ASSERT_TRUE(pick(2, 0));
         },
         2, "0", 1, 2},
        {"a page left without a pick",
         [&] {
             showPage(3);
             showPage(4);
         },
         3, std::nullopt, 0, 4},
        {"a choice emptied on its page",
         [&] {
             showPage(1);
             hallOnTop()->answerSink->record({.index = 1, .userChoice = "", .paperId = fnd::Value(kQuiz)});
         },
         1, std::nullopt, 0, 1},
        {"a pick for another paper",
         [&] { hallOnTop()->answerSink->record({.index = 5, .userChoice = "1", .paperId = fnd::Value(kQuiz + 1)}); }, 5,
         std::nullopt, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        auto kept = answers(kQuiz);  // what a process started now would read
        ASSERT_TRUE(kept);
        auto record = kept->find(row.index);
        if (!row.choice) {
            EXPECT_EQ(record, kept->end());
        } else {
            ASSERT_NE(record, kept->end());
            EXPECT_EQ(record->second->userChoice, *row.choice);
            EXPECT_EQ(record->second->isRight, row.isRight);
            EXPECT_EQ(record->second->questionId, 1000 + row.index);
        }
        driver.step(0.5);
        EXPECT_EQ(shownPage(), row.page);
    }
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kWrongPaperMessage);

    auto kept = *answers(kQuiz);
    EXPECT_TRUE(kept.at(0)->isSingleChoice);
    EXPECT_EQ(kept.at(2)->functionType(), 1);
    EXPECT_FALSE(kept.at(2)->isSingleChoice);
}

TEST_F(ExamHallRecordingTest, AMultipleChoiceCarriesItsSecondsAndMovesNeitherTheTimingNorTheShortcutState) {
    enterWith({kMultiple}, 3);
    showPage(1);
    driver.step(3);
    auto status = FacadeRecorder::listening({kMocksUpdateShortCutkeyStatusNotification});
    ASSERT_TRUE(pick(1, 0));
    EXPECT_EQ(answers(kQuiz)->at(1)->doTime(), 3) << "the seconds on the question when it was picked";
    ASSERT_TRUE(pick(1, 2));
    EXPECT_EQ(examClock()->getIndex(), 1);
    EXPECT_TRUE(status->sent.empty());
    EXPECT_EQ(answers(kQuiz)->at(1)->userChoice, "0|2");
}

TEST_F(ExamHallRecordingTest, SingleChoicesGoOnToTheLastPageWhichStaysAndThenTheHandInGoes) {
    enterWith({kSingle}, 3);
    ASSERT_TRUE(pick(0, 1));
    driver.step(0.5);
    EXPECT_EQ(shownPage(), 1);
    ASSERT_TRUE(pick(1, 0));
    driver.step(0.5);
    EXPECT_EQ(shownPage(), 2) << "the second-to-last goes on to the last";
    EXPECT_EQ(examClock()->getIndex(), 2);
    server().setNextReply("onlineExam/handInExam", SampleReply::slow(0.5));
    ASSERT_TRUE(pick(2, 1));
    EXPECT_EQ(answers(kQuiz)->at(2)->userChoice, "1") << "the last page's choice is recorded";
    EXPECT_EQ(shownPage(), 2);
    ASSERT_TRUE(waitFor([&] { return requestCount("onlineExam/handInExam") == 1; }));
    auto details = lastRequest("onlineExam/handInExam")["data"]["doQuestionDetails"];
    ASSERT_EQ(details.array().size(), 3u) << "the hand-in holds the pick that completed the paper";
    EXPECT_EQ(details.array()[2]["userChoice"].stringValue(), "1");
    ASSERT_TRUE(runUntil([&] { return !keys()->isHandingIn(); }));
}

TEST_F(ExamHallRecordingTest, AnEntryLandsOnTheFurthestAnsweredQuestionAScreenAboveLeavesThePageAsItWas) {
    enterWith({kMultiple}, 8);
    for (long page : {0L, 3L, 5L}) {
        showPage(page);
        ASSERT_TRUE(pick(page, 1));
    }
    showPage(1);
    ASSERT_TRUE(driver.tapIdentifier("examExit"));
    EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kLeaveMessage);
    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    ASSERT_TRUE(runUntil([&] { return !hallOnTop(); }));
    EXPECT_FALSE(hallMediator()->countdownOnShow());

    enter(kQuiz, 300);
    driver.step(1);
    EXPECT_EQ(shownPage(), 5) << "the furthest answered question";
    EXPECT_EQ(examClock()->getIndex(), 5);

    // A tile of the answer sheet, tapped on a screen above the hall.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(0.5);
    post(kOtherVCPushAndJumpToAppointQuestionCellViewNotification, fnd::Value(2LL));
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(examClock()->getIndex(), 2);

    // Back from a screen over the hall with no tile (a note written on this
    // question): the page stays; it is not the furthest answered.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(0.5);
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(examClock()->getIndex(), 2);
}

}  // namespace
}  // namespace qd::test
