// A candidate logs in and opens 模拟考试 from the home screen: switches its
// pages by a tap and by a swipe, pulls the online mocks to refresh and loads
// them to their end, opens a past paper in the timed paper screen and leaves
// it, looks at the details of an open mock not signed up for, and enters
// the hall of the open quiz signed up for; then sits in the hall: picks,
// swipes through the quiz to its figure question and zooms its picture,
// and picks two options of the full mock's multiple choice. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class MockListsRunTest : public qd::test::PlatformTest {};

TEST_F(MockListsRunTest, FromHomeThroughTheThreeListsToAPaperADetailAndTheHall) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() +
        qd::test::scriptFile("mocks/lists-and-entry", {{"shots", app.snapshotFolder().string()}}) +
        qd::test::scriptFile("mocks/sit-in-the-hall", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // Both paper kinds were listed, and the online mocks paged to their end and reloaded.
    // The two lists ask at once on two connections, so either may reach the server first.
    fnd::Value papers = server.requests("subject/list");
    ASSERT_GE(papers.count(), 2u);
    std::set<long long> firstKinds{papers.at(0)["data"]["questionType"].integerValue(),
                                   papers.at(1)["data"]["questionType"].integerValue()};
    EXPECT_EQ(firstKinds, (std::set<long long>{11, 12}));
    std::vector<long long> onlinePages;
    fnd::Value online = server.requests("onlineExam/list");
    for (const auto& request : online.array()) onlinePages.push_back(request["data"]["page"].integerValue());
    ASSERT_GE(onlinePages.size(), 5u);
    EXPECT_EQ(std::count(onlinePages.begin(), onlinePages.end(), 3), 1) << "the last page asked once";
    EXPECT_EQ(std::count(onlinePages.begin(), onlinePages.end(), 4), 0) << "nothing asked past the end";
    // The past paper opened is 2024 国考 地市级, the hall's paper the quiz.
    std::vector<std::string> parts;
    fnd::Value partRequests = server.requests("subject/part");
    for (const auto& request : partRequests.array()) parts.push_back(request["data"]["id"].stringValue());
    // The quiz's paper is fetched once (kept for its second visit), then the full mock's.
    EXPECT_EQ(parts, (std::vector<std::string>{"31004", "41019", "41018"}))
        << "the paper's parts, then the hall papers'";
    fnd::Value started = server.requests("onlineExam/startExam");
    ASSERT_EQ(started.count(), 2u);
    EXPECT_EQ(started.at(0)["data"]["subjectId"].integerValue(), 41019);
    EXPECT_EQ(started.at(1)["data"]["subjectId"].integerValue(), 41018);
    const std::string log = app.logText();
    EXPECT_NE(log.find("beginLogPageView"), std::string::npos);
}

}  // namespace
