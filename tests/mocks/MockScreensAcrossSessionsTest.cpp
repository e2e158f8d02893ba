// The mock screens across a change of login session, over the sample server
// with the real login: what waited on a reply that the end of its session
// dropped ends without a word, and a screen kept under the login (重新登录)
// reads what it shows again for the next session once it shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mocks/QXMocksAnalyzeDetailMediator.h"
#include "mocks/QXMocksReferenceAnalyzeMediator.h"
#include "mocks/QXMocksReferenceAnalyzeProxy.h"
#include "mocks/QXOnlineMockDetailsViewController.h"
#include "mocks/QXOnlineMockExamsResultsMediator.h"
#include "mocks/QXOnlineMockExamsResultsProxy.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

constexpr long long kSatMock = 41015;  // the demo account sat it: its report is out
constexpr long long kSeededHandIn = 500000 + (kSatMock - 41000) * 100 + 1;
constexpr long long kLessonsCategory = 1021;  // a category with lessons
constexpr long long kDemosOnly = 41020;       // a day away: the demo account signed up, the newcomer did not

class MockScreensAcrossSessionsTest : public ExamHallFixture {
protected:
    static std::shared_ptr<QXOnlineMockExamsResultsMediator> results() {
        return WQClient::getInstance()->retrieveMediatorAs<QXOnlineMockExamsResultsMediator>(
            "QXOnlineMockExamsResultsMediator");
    }

    // The online mock as the list brings it to the account logged in.
    std::shared_ptr<QXOnlineMockModel> listed(long long subjectId) {
        auto reply = ServerAccessTest::post("onlineExam/list", fnd::Dictionary{{"page", 1}, {"size", 30}});
        for (const auto& row : reply->reply["data"]["subjects"].array())
            if (row["questionSubjectId"].integerValue() == subjectId) return QXOnlineMockModel::initWithDict(row);
        ADD_FAILURE() << "no mock " << subjectId;
        return std::make_shared<QXOnlineMockModel>();
    }
    std::shared_ptr<QXOnlineMockDetailsViewController> details() const {
        return std::dynamic_pointer_cast<QXOnlineMockDetailsViewController>(top());
    }
    void openAnalyses() {
        post(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification,
             fnd::Dictionary{{"questionSubjectId", kSatMock}, {"doQuestionId", kSeededHandIn}});
    }
};

// The next login (重新登录 over the screen) comes while an opening's reading
// is out: its reply, dropped unread, ends the wait (the loading box goes)
// and says nothing; nothing opens and the screen on show stays.
TEST_F(MockScreensAcrossSessionsTest, AnOpeningOfAnEndedSessionEndsItsWaitAndSaysNothing) {
    bool linkAnswered = false;
    fnd::ObjectPtr linked;
    const struct {
        const char* name;
        const char* path;
        std::function<void()> open;
        const char* failure;  // what a failed opening says
        bool box;             // whether it waits under the loading box
    } rows[] = {
        {"the exam hall", "onlineExam/startExam",
         [&] {
             post(kMocksEnterTheExaminationRoomVCNotification,
                  fnd::Value(QXOnlineMockModel::initWithDict(fnd::Value(
                      fnd::Dictionary{{"questionSubjectId", kQuiz}, {"subjectTitle", kQuizTitle}, {"doTime", 300}}))));
         },
         QXOnlineMockHallMediator::kNoPaper, true},
        {"the reference analyses", QXMocksReferenceAnalyzeProxy::kAnalysisPath, [&] { openAnalyses(); },
         QXMocksReferenceAnalyzeMediator::kFetchFailed, true},
        {"the exam-point lesson", QXMocksAnalyzeDetailMediator::kLessonsPath,
         [&] { post(kMocksAnalyzeEnterIntoDetailVcNotification, fnd::Value(kLessonsCategory)); },
         QXMocksAnalyzeDetailMediator::kFetchFailed, true},
        {"a mock by an in-app link", "onlineExam/info",
         [&] {
             lists()->requestOnlineExamInfoWithSubjectId(kQuiz, [&](const fnd::ObjectPtr& record) {
                 linkAnswered = true;
                 linked = record;
             });
         },
         "请求详情数据失败", true},
        {"the results", QXOnlineMockExamsResultsProxy::kReportPath,
         [&] { post(kPushToOnlineMockExamResultsVCNotification, fnd::Value(kSatMock)); },
         QXOnlineMockExamsResultsMediator::kNoReport, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shown = top();
        const std::size_t asked = requestCount(row.path);
        holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        row.open();
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));
        EXPECT_EQ(loadingBoxShown(), row.box);

        logIn();
        ASSERT_EQ(releaseHeld(server(), row.path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        EXPECT_FALSE(shows(row.failure));
        EXPECT_FALSE(driver.hasAlert());
        driver.step(1);
        EXPECT_FALSE(loadingBoxShown());
        EXPECT_EQ(top(), shown) << "nothing opened";
    }
    EXPECT_TRUE(linkAnswered);
    EXPECT_FALSE(linked);
}

// A screen that shows what it read for the account logged in, kept under
// the login while another account logs in: nothing is read while the login
// lies over it; once it shows, it reads again, once, and shows what that
// reading says (the mock's details: the new account has not signed up).
TEST_F(MockScreensAcrossSessionsTest, AScreenKeptUnderTheLoginReadsAgainOnceItShows) {
    const struct {
        const char* name;
        const char* path;  // its reading
        std::function<void()> open;
        std::function<std::shared_ptr<ui::ViewController>()> screen;
    } rows[] = {
        {"the mock's details", "onlineExam/info",
         [&] { post(kPushToOnlineMockDetailVcNotification, fnd::Value(listed(kDemosOnly))); },
         [&] { return std::static_pointer_cast<ui::ViewController>(details()); }},
        {"the results", QXOnlineMockExamsResultsProxy::kReportPath,
         [&] { post(kPushToOnlineMockExamResultsVCNotification, fnd::Value(kSatMock)); },
         [&] { return std::static_pointer_cast<ui::ViewController>(results()->fetchResultsVC()); }},
        {"the reference analyses", QXMocksReferenceAnalyzeProxy::kAnalysisPath, [&] { openAnalyses(); },
         [&] { return std::static_pointer_cast<ui::ViewController>(analysis()->analysisScreen()); }},
        {"the exam-point lesson", QXMocksAnalyzeDetailMediator::kLessonsPath,
         [&] { post(kMocksAnalyzeEnterIntoDetailVcNotification, fnd::Value(kLessonsCategory)); },
         [&] { return std::static_pointer_cast<ui::ViewController>(lesson()->detailScreen()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        row.open();
        ASSERT_TRUE(runUntil([&] { return row.screen() && top() == row.screen() && networkIdle(); }));
        const auto screen = top();
        std::string action;
        if (auto shown = details()) action = shown->_mpActionBtn->currentTitle();
        const std::size_t read = requestCount(row.path);

        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.step(1);
        logIn("newcomer");
        ASSERT_TRUE(runUntil(networkIdle));
        EXPECT_EQ(requestCount(row.path), read) << "nothing read under the login";

        navigation()->popViewControllerAnimated(false);
        EXPECT_TRUE(runUntil([&] { return requestCount(row.path) == read + 1 && networkIdle(); }, 5)) << "read again";
        EXPECT_EQ(top(), screen);
        EXPECT_FALSE(loadingBoxShown());
        if (auto shown = details()) {
            EXPECT_EQ(action, "等待考试") << "the demo account's";
            EXPECT_EQ(shown->_mpActionBtn->currentTitle(), "立即报名") << "the new account's";
        }

        // Read for this session now: showing again reads nothing more.
        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        driver.step(1);
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil(networkIdle));
        EXPECT_EQ(requestCount(row.path), read + 1);
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace
}  // namespace qd::test
