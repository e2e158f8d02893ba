// Entering the exam hall: the loading box "准备中" while the paper comes,
// then the one kept hall screen pushed with the paper and the mock's title;
// the toasts when there is no mock or no paper.
#include <gtest/gtest.h>

#include "mocks/QXMocksNotifications.h"
#include "mocks/QXOnlineMockHallMediator.h"
#include "tests/mocks/MockServerTest.h"

namespace {

using qd::test::SampleReply;

class QXOnlineMockHallMediatorTest : public qd::test::MockServerTest {
protected:
    // The quiz the demo account signed up for and that is open now, and a
    // mock open now that it did not sign up for.
    static constexpr long long kSignedUpQuiz = 41019;
    static constexpr long long kNotSignedUp = 41017;

    static void enter(fnd::Value body) {
        WQClient::getInstance()->sendNotification(kMocksEnterTheExaminationRoomVCNotification, std::move(body));
    }
    static fnd::Value mock(long long subjectId, const char* title) {
        return fnd::Value(QXOnlineMockModel::initWithDict(
            fnd::Value(fnd::Dictionary{{"questionSubjectId", subjectId}, {"subjectTitle", title}, {"doTime", 300}})));
    }
    std::shared_ptr<QXOnlineMockHallViewController> hallOnTop() const {
        return std::dynamic_pointer_cast<QXOnlineMockHallViewController>(top());
    }
};

TEST_F(QXOnlineMockHallMediatorTest, TheHallIsPushedWithItsPaperUnderTheLoadingBoxAndKeptForTheNextEntry) {
    logIn();
    server().setNextReply("onlineExam/startExam", SampleReply::slow(0.5));
    enter(mock(kSignedUpQuiz, "随堂小测·行测五大模块速练（5分钟）"));
    EXPECT_TRUE(loadingBoxShown());
    EXPECT_TRUE(shows("准备中"));
    ASSERT_TRUE(runUntil([&] { return hallOnTop() != nullptr; }));
    auto hall = hallOnTop();
    EXPECT_EQ(hall->title, "随堂小测·行测五大模块速练（5分钟）");
    ASSERT_TRUE(hall->mHolderModel);
    EXPECT_EQ(hall->mHolderModel->subjectId, kSignedUpQuiz);
    EXPECT_EQ(hall->mHolderModel->dataArray.size(), 10u);
    EXPECT_TRUE(runUntil([&] { return !loadingBoxShown(); }));
    EXPECT_EQ(MockServerTest::hall()->topHallVC(), hall) << "the exam-hall data knows the screen";
    EXPECT_EQ(lastRequest("onlineExam/startExam")["data"]["subjectId"].integerValue(), kSignedUpQuiz);

    // Leaving and entering again gives the same screen, with the paper set again.
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return top() == firstScreen(); }));
    enter(mock(kSignedUpQuiz, "随堂小测·行测五大模块速练（5分钟）"));
    ASSERT_TRUE(runUntil([&] { return hallOnTop() != nullptr; }));
    EXPECT_EQ(hallOnTop(), hall);
}

TEST_F(QXOnlineMockHallMediatorTest, NoMockOrNoPaperGivesItsToastAndNoHall) {
    logIn();
    enter(fnd::Value());
    EXPECT_TRUE(shows("试卷错误"));
    EXPECT_FALSE(loadingBoxShown());
    EXPECT_EQ(requestCount("onlineExam/startExam"), 0u);

    enter(mock(kNotSignedUp, "2027省考联考行测冲刺模考"));
    ASSERT_TRUE(runUntil([&] { return shows("获取试卷数据失败"); }));
    EXPECT_EQ(top(), firstScreen());
    EXPECT_TRUE(runUntil([&] { return !loadingBoxShown(); }));
}

}  // namespace
