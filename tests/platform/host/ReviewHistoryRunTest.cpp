// Through the executable against the sample server: the review centre's
// answer history from the user centre, a practice run opened in the
// analysis pager, the test's report dated on its hand-in day and an online
// mock's published results (tests/app/scripts/study/review-history.qds).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/foundation/DateFormatter.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

// The demo account's full mock handed in at the start; its scores are published here.
constexpr long long kHandedInMock = 41015;
constexpr const char* kZone = "Asia/Shanghai";

// What the report of the demo's seeded test says: handed in two days ago at 10:00 in China.
std::string seededTestHandIn() {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    fnd::DateFormatter day("yyyy-MM-dd");
    day.setTimeZone(kZone);
    return "交卷时间 " + day.stringFromDate(fnd::Date{now - 2 * 24 * 3600}) + " 10:00";
}

class ReviewHistoryRunTest : public qd::test::PlatformTest {};

TEST_F(ReviewHistoryRunTest, EachKindOfRunOpensItsOwnReport) {
    SampleServer server;
    server.control("POST", "onlineexam", fnd::Value(fnd::Dictionary{{"publish", kHandedInMock}}));
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() +
        scriptFile("study/review-history", {{"shots", app.snapshotFolder().string()}, {"handIn", seededTestHandIn()}});
    ASSERT_GE(app.start(steps, {std::string("TZ=") + kZone}), 0);
    ASSERT_EQ(app.waitForExit(300), 0) << app.logText();

    fnd::Value pages = server.requests("do/history");
    ASSERT_GE(pages.count(), 1u);
    EXPECT_EQ(pages.at(0)["data"]["page"], 1);
    EXPECT_EQ(pages.at(0)["data"]["size"], 10);
    // The practice run's questions, asked by the run's record.
    fnd::Value runs = server.requests("question/getHistory");
    ASSERT_GE(runs.count(), 1u);
    EXPECT_EQ(runs.at(0)["data"]["moduleId"], "1");
    // The results were asked for the mock's subject.
    fnd::Value reports = server.requests("onlineExam/getUserExamReport");
    ASSERT_EQ(reports.count(), 1u);
    EXPECT_EQ(reports.at(0)["data"]["questionSubjctId"].integerValue(), kHandedInMock);
}

}  // namespace
