// A candidate sits the open full mock: picks (three on a multiple choice),
// the draft paper, the answer sheet's jumps, a pause, a stay in the
// background, a favourite and a note, and hands in with questions left
// unanswered: the waiting screen. Once the scores are published the row
// opens the results, which mark the tiles; then the quiz is left to run
// out: the notice, the automatic hand-in and its results.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/MockHallEntry.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::handedInChoices;
using qd::test::SampleServer;

constexpr long long kFullMock = qd::test::kFullMockId;
constexpr long long kQuiz = 41019;

class MockHallRunTest : public qd::test::PlatformTest {};

TEST_F(MockHallRunTest, SitsHandsInSeesTheResultsAndLetsTheQuizRunOut) {
    SampleServer server;
    AppRun app(home(), server);
    const auto shots = app.snapshotFolder().string();

    const std::string sitting =
        AppRun::logInSteps() + qd::test::scriptFile("mocks/sit-and-hand-in", {{"shots", shots}}) + "quit\n";
    ASSERT_EQ(app.runScript(sitting, 300), 0) << app.logText();

    const auto full = handedInChoices(server.requests("onlineExam/handInExam"), kFullMock);
    EXPECT_EQ(full.size(), 4u) << "questions 1, 2, 14 and 21 were answered";
    EXPECT_EQ(full.count(0), 1u);
    EXPECT_EQ(full.count(1), 1u);
    ASSERT_EQ(full.count(13), 1u);
    EXPECT_EQ(full.at(13), "0|2|3") << "the multiple choice keeps its three picks in order";
    EXPECT_EQ(full.count(20), 1u);
    EXPECT_EQ(server.requests("remember/add").count(), 1u) << "the favourite";
    EXPECT_EQ(server.requests("note/operateNote").count(), 1u) << "the note";

    server.control("POST", "onlineexam", fnd::Value(fnd::Dictionary{{"publish", kFullMock}}));
    server.control("POST", "onlineexam", fnd::Value(fnd::Dictionary{{"doTime", kQuiz}, {"seconds", 20}}));
    // The quiz's automatic hand-in is answered after 5 s, so that its notice
    // stays up long enough to be seen however fast the machine is.
    server.control("POST", "onlineexam", fnd::Value(fnd::Dictionary{{"nextHandIn", "stall"}, {"seconds", 5}}));
    const std::string results = qd::test::scriptFile("mocks/results-and-time-up", {{"shots", shots}}) + "quit\n";
    ASSERT_EQ(app.runScript(results, 300), 0) << app.logText();

    const auto quiz = handedInChoices(server.requests("onlineExam/handInExam"), kQuiz);
    EXPECT_EQ(quiz.size(), 1u) << "the quiz went in by itself with its one pick";
    EXPECT_EQ(quiz.count(0), 1u);
}

}  // namespace
