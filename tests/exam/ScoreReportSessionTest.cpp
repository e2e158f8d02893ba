// The score reports against the sample server across a login: a report
// kept under the login that 重新登录 opens while its reading is out. The
// reading, dropped with its session, ends "成绩单加载中..." without a word;
// shown again under the next login the report reads again, and a reading
// of the last session landing meanwhile leaves the newer one's wait alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ServerRequest.h"
#include "exam/reports/YVScoreReportViewController.h"
#include "platform/ui/StatusHUD.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;
using Kind = ui::StatusHUD::Kind;

constexpr const char* kLoading = "成绩单加载中...";

struct ReportKind {
    const char* name;
    const char* scene;
    const char* handInPath;
    const char* subjectId;
    const char* moduleId;
    std::size_t questions;
};

// The test of 实词辨析 (five questions) and the first real paper (120).
const ReportKind kTestReport{"the test's report", "YVChengJiDan_ceshiVC", "do/testing", "901011", "2", 5};
const ReportKind kPaperReport{"the paper's report", "datiChengji", "do/exam", "31001", "3", 120};

class ScoreReportSessionTest : public qd::test::LoginFlowTest {
protected:
    // The id of an attempt of the subject the logged-in user hands in now.
    std::string handIn(const ReportKind& kind) {
        auto handedIn =
            post(kind.handInPath, fnd::Dictionary{{"doQuestion", fnd::Dictionary{{"subjectId", kind.subjectId},
                                                                                 {"moduleId", kind.moduleId},
                                                                                 {"startTime", "0"}}},
                                                  {"doQuestionDetails", fnd::Array{}}});
        EXPECT_TRUE(handedIn->succeeded);
        return handedIn->reply["data"]["doQuestionId"].stringValue();
    }

    // The report of that attempt pushed, as the answer history opens it.
    std::shared_ptr<YVScoreReportViewController> pushReport(const ReportKind& kind, const std::string& attempt) {
        auto report = std::dynamic_pointer_cast<YVScoreReportViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(kind.scene));
        EXPECT_TRUE(report);
        if (!report) return nullptr;
        report->setChengJiDic(fnd::Dictionary{{"SubjectTitle", "实词辨析"}});
        report->setId1(attempt);
        report->setModuleId(kind.moduleId);
        report->setSubjectId(kind.subjectId);
        navigation()->pushViewController(report, false);
        return report;
    }
};

TEST_F(ScoreReportSessionTest, AReportWhoseReadingWasDroppedWithItsSessionReadsAgainUnderTheNextLogin) {
    for (const auto& kind : {kTestReport, kPaperReport}) {
        SCOPED_TRACE(kind.name);
        logIn();
        const std::string attempt = handIn(kind);
        const std::size_t asked = requestCount("question/getHistory");
        qd::test::holdNextReplies(server(), "question/getHistory", {SampleReply::slow(0)});
        auto report = pushReport(kind, attempt);
        ASSERT_TRUE(report);
        ASSERT_TRUE(serverReaches([&] { return requestCount("question/getHistory") == asked + 1; }));
        pushLoginScreen();
        logIn();
        ASSERT_EQ(qd::test::releaseHeld(server(), "question/getHistory"), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::None)
            << "its wait was left up: " << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_FALSE(report->loading);
        EXPECT_TRUE(report->data.empty());

        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil([&] { return !report->data.empty(); })) << "not read again under the next login";
        EXPECT_EQ(report->data.size(), kind.questions);
        EXPECT_EQ(requestCount("question/getHistory"), asked + 2);
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::None);
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// The paper's report reads its parts first: the reading of the last
// session, dropped when it lands while the newer one waits for its parts,
// leaves "成绩单加载中..." up until the newer one has come.
TEST_F(ScoreReportSessionTest, AReadingDroppedWithItsSessionLeavesTheNewerReadingsWait) {
    logIn();
    const std::string attempt = handIn(kPaperReport);
    qd::test::holdNextReplies(server(), "question/getHistory", {SampleReply::slow(0)});
    auto report = pushReport(kPaperReport, attempt);
    ASSERT_TRUE(report);
    ASSERT_TRUE(serverReaches([&] { return requestCount("question/getHistory") == 1; }));
    pushLoginScreen();
    logIn();
    const std::size_t parts = requestCount("subject/part");
    qd::test::holdNextReplies(server(), "subject/part", {SampleReply::slow(0)});
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(serverReaches([&] { return requestCount("subject/part") == parts + 1; })) << "not read again";
    ASSERT_EQ(ui::StatusHUD::currentStatus(), kLoading);

    ASSERT_EQ(qd::test::releaseHeld(server(), "question/getHistory"), 1);
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; })) << "the dropped reading never answered";
    drainMainQueue();
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Status);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), kLoading) << "the newer reading's wait was taken down";
    EXPECT_TRUE(report->loading);

    ASSERT_EQ(qd::test::releaseHeld(server(), "subject/part"), 1);
    ASSERT_TRUE(runUntil([&] { return report->data.size() == kPaperReport.questions; }));
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::None);
    EXPECT_FALSE(report->loading);
}

}  // namespace
