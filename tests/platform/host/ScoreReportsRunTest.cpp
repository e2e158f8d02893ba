// A candidate on the older desktop sits the newest real paper by its key (71
// right, one wrong), hands it in and reads the paper's score report: the
// summary, a part unfolded, tile 37's analysis, the advice and an exam
// point's practice (and its lesson, where the lesson page is built); leaving
// asks for a rating, "以后再说" goes back to the list. Then a timed test
// of 实词辨析: its report, and continue testing. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens there.
#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

constexpr const char* kPaper = "31001";
constexpr long kRight = 71;
// Characters of text (material, stem, options) from which a page may hold its options below the toolbar.
constexpr long long kLongText = 60;

// The steps that answer the paper by its key: questions 1 to 71 right, 72
// wrong. A single choice moves on by itself; a multiple choice by a swipe.
std::string answerSteps(const fnd::Value& key) {
    std::string steps;
    const auto& questions = key["questions"].array();
    for (long n = 1; n <= kRight + 1 && n <= static_cast<long>(questions.size()); ++n) {
        const fnd::Value& question = questions[static_cast<std::size_t>(n - 1)];
        std::vector<long long> picks;
        for (const auto& position : question["answers"].array()) picks.push_back(position.integerValue());
        if (n == kRight + 1) picks = {picks.front() == 0 ? 1 : 0};
        steps += fnd::format("expect #timedPage%ld 10\n", n);
        // Up the page first where a long text pushes the options under the toolbar.
        if (question["textLength"].integerValue() > kLongText) steps += "drag 160,420 160,120 1.0\n";
        for (long long pick : picks) {
            steps += fnd::format("expect #option%lld 5\ntap #option%lld\n", pick + 1, pick + 1);
        }
        if (!question["single"].boolValue()) steps += "drag 300,300 20,300 1.0\n";
    }
    return steps + fnd::format("expect #timedPage%ld 10\n", kRight + 2);
}

class ScoreReportsRunTest : public qd::test::PlatformTest {};

TEST_F(ScoreReportsRunTest, SitsAPaperByItsKeyReadsTheReportsAndSitsATest) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    const fnd::Value key = server.control("POST", "exam", fnd::Dictionary{{"key", kPaper}});
    ASSERT_EQ(key["questions"].count(), 120u);
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}, {"answers", answerSteps(key)}};
    const std::string steps = qd::test::scriptFile("common/log-in") +
                              qd::test::scriptFile("reports/sit-paper-to-report", values) +
                              qd::test::scriptFile("reports/paper-point-lesson", values) +
                              qd::test::scriptFile("reports/leave-paper-report", values) +
                              qd::test::scriptFile("reports/sit-test-to-report", values) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 600), 0) << app.logText();

    fnd::Value handIns = server.requests("do/exam");
    ASSERT_EQ(handIns.count(), 1u);
    EXPECT_EQ(handIns.at(0)["data"]["doQuestion"]["doRightCount"].integerValue(), kRight);
    fnd::Value histories = server.requests("question/getHistory");
    ASSERT_EQ(histories.count(), 2u) << "the paper's report, then the test's";
    EXPECT_EQ(histories.at(0)["data"]["moduleId"].stringValue(), "3");
    EXPECT_EQ(histories.at(1)["data"]["moduleId"].stringValue(), "2");
    EXPECT_EQ(server.requests("do/testing").count(), 1u);
    EXPECT_EQ(server.requests("question/testing").count(), 2u) << "the test, then continue testing";
    EXPECT_TRUE(app.storedDefault("value").isNil()) << "later: nothing remembered";
}

}  // namespace
