// The report analysis pager against the sample server: a favourite filed
// and dropped as a report analysis (module "6"), the answer turning the
// button and the question read again (failing, or refused as stale), the
// folder chooser and the note editor opened with the pager as the screen to
// refresh, and the pager's page view reported.
#include <gtest/gtest.h>

#include "core/ScreenFactory.h"
#include "exam/YVChengJiJieXiViewController.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/TextView.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

using Pager = YVChengJiJieXiViewController;

class ReportAnalysisPagerServerTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        defaults().setObject("0", "ISEnableChooseCollectField");
        // The question actions check the network first, as the running application's monitor tells it.
        net::ReachabilityManager::sharedManager()->startMonitoring();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        LoginFlowTest::TearDown();
    }

    // Bank questions 10001 to 10003 as a paper's report hands them over, the second answered wrong.
    std::shared_ptr<Pager> openPager(bool paper) {
        std::vector<YVXingCeDetailPtr> questions;
        for (int i = 0; i < 3; ++i) {
            questions.push_back(YVXingCeDetail::withDict(fnd::Value(fnd::Dictionary{
                {"questionId", std::to_string(10001 + i)}, {"isRight", i == 1 ? "0" : "1"}, {"userChoice", "0"}})));
        }
        auto pager = std::dynamic_pointer_cast<Pager>(screens::makeScene("Main", "YVChengJiJieXiViewController"));
        EXPECT_TRUE(pager);
        if (!pager) return nullptr;
        AnswerAnalysisPage& page = *pager;
        page.setData(std::move(questions));
        page.setSelectedIndex(0);
        page.setSubTitle("2026年国考行测真题");
        page.setIsKaoShi(paper);
        navigation()->pushViewController(pager, false);
        driver.settle();
        return pager;
    }
    bool favouriteShown(const std::shared_ptr<Pager>& pager) { return pager->showsSelected(Pager::kFavourite); }
};

TEST_F(ReportAnalysisPagerServerTest, AFavouriteIsFiledAndDroppedAsAReportAnalysis) {
    auto pager = openPager(true);
    ASSERT_TRUE(pager);
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("ExamReport_ResolutionView"), 1u);
    ASSERT_TRUE(driver.tapText("错题解析"));
    driver.settle();
    ASSERT_EQ(pager->questionOnScreen()->questionId.stringValue(), "10002");

    ASSERT_TRUE(driver.tapText("收藏"));
    ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) && networkIdle(); }));
    const auto added = lastRequest("remember/addOrCancelReme")["data"];
    EXPECT_EQ(added["typ"].stringValue(), "0");
    EXPECT_EQ(added["questionId"].stringValue(), "10002");
    EXPECT_EQ(added["moduleId"].stringValue(), "6");
    EXPECT_EQ(added["favoriteId"].stringValue(), "");
    EXPECT_EQ(lastRequest("question/getOne")["data"]["questionId"].stringValue(), "10002");
    EXPECT_TRUE(pager->data[1]->remember->isFavourite()) << "every list sees the favourite";

    ASSERT_TRUE(driver.tapText("收藏"));
    ASSERT_TRUE(runUntil([&] { return !favouriteShown(pager) && networkIdle(); }));
    EXPECT_FALSE(lastRequest("remember/addOrCancelReme")["data"]["id"].stringValue().empty()) << "a removal";
    driver.step(3);
}

// 收藏 is free while the question is read again after a favourite: the
// second favourite goes at once, and the first one's reading, let go after
// the second was answered, holds what the server had before the second. It
// changes nothing: taken, it would turn the star back, and the next tap
// would send the second favourite's change again (a cancel refused
// "收藏不存在", or a question filed twice).
TEST_F(ReportAnalysisPagerServerTest, AFirstFavouritesReadingThatLandsAfterTheSecondLeavesItsStar) {
    auto pager = openPager(false);
    ASSERT_TRUE(pager);
    for (bool filedFirst : {false, true}) {
        SCOPED_TRACE(filedFirst ? "cancelled, then filed again" : "filed, then cancelled");
        if (favouriteShown(pager) != filedFirst) {
            ASSERT_TRUE(driver.tapText("收藏"));
            ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) == filedFirst && networkIdle(); }));
        }
        const std::size_t sent = requestCount("remember/addOrCancelReme");
        const std::size_t reads = requestCount("question/getOne");
        holdNextReplies(server(), "question/getOne", {SampleReply::slow(0)});
        ASSERT_TRUE(driver.tapText("收藏"));
        ASSERT_TRUE(serverReaches([&] { return requestCount("question/getOne") == reads + 1; }));
        ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) != filedFirst; }));
        ASSERT_TRUE(driver.tapText("收藏"));
        ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) == filedFirst && ServerRequest::inFlight() == 1; }))
            << "the second favourite answered and read again while the first one's reading is out";

        ASSERT_EQ(releaseHeld(server(), "question/getOne"), 1);
        ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
        EXPECT_EQ(favouriteShown(pager), filedFirst);
        ASSERT_TRUE(driver.tapText("收藏"));
        ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) != filedFirst && networkIdle(); }));
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), sent + 3);
        const fnd::Value favourites = server().requests("remember/addOrCancelReme");
        EXPECT_EQ(favourites.array().back()["data"].dictionary().contains("id"), filedFirst)
            << "the third follows the second's answer";
    }
    driver.step(3);
}

TEST_F(ReportAnalysisPagerServerTest, TheChooserAndTheNoteEditorRefreshThePager) {
    auto pager = openPager(false);
    ASSERT_TRUE(pager);
    defaults().setObject("1", "ISEnableChooseCollectField");
    ASSERT_TRUE(driver.tapText("收藏"));
    std::shared_ptr<YVCollectViewController> chooser;
    ASSERT_TRUE(
        runUntil([&] { return (chooser = std::dynamic_pointer_cast<YVCollectViewController>(top())) != nullptr; }));
    driver.settle();
    EXPECT_EQ(chooser->chengjiVC, std::static_pointer_cast<YVOneQuestionLoader>(pager));
    EXPECT_EQ(chooser->analyticsPageName(), "testReport_Collect");
    EXPECT_EQ(chooser->moduleId, "6");
    chooser->bottom_ok();
    ASSERT_TRUE(runUntil([&] { return top() == pager && favouriteShown(pager) && networkIdle(); }));

    ASSERT_TRUE(driver.tapText("笔记"));
    std::shared_ptr<YVNotesViewController> editor;
    ASSERT_TRUE(
        runUntil([&] { return (editor = std::dynamic_pointer_cast<YVNotesViewController>(top())) != nullptr; }));
    driver.settle();
    EXPECT_EQ(editor->analyticsPageName(), "testReport_Note");
    editor->textView.lock()->setText("主语是关键");
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return top() == pager && pager->showsSelected(Pager::kNote) && networkIdle(); }));
    EXPECT_EQ(pager->questionOnScreen()->note1->note.stringValue(), "主语是关键");
    driver.step(3);
}

// Filed through the folder chooser while the reading after it answers 503:
// the filing's answer lights the star, in the report's own records too, so
// 收藏 then cancels what was filed (not the chooser again, refused "该题已收藏"),
// and opening the question again from the report shows what the server holds.
TEST_F(ReportAnalysisPagerServerTest, TheFilingsAnswerDecidesTheStarWhenTheReadingFails) {
    auto pager = openPager(true);
    ASSERT_TRUE(pager);
    const YVXingCeDetailPtr reported = pager->data[0];
    defaults().setObject("1", "ISEnableChooseCollectField");
    server().setNextReply("question/getOne", SampleReply::htmlPage(503, "<html>down</html>"));
    ASSERT_TRUE(driver.tapText("收藏"));
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVCollectViewController>(top()) != nullptr; }));
    driver.settle();
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return top() == pager && requestCount("question/getOne") == 1 && networkIdle(); }));
    EXPECT_TRUE(favouriteShown(pager));
    EXPECT_TRUE(reported->remember->isFavourite()) << "the report's record, which opens the analysis again";

    server().setNextReply("question/getOne", SampleReply::htmlPage(503, "<html>down</html>"));
    ASSERT_TRUE(driver.tapText("收藏"));
    ASSERT_TRUE(runUntil([&] { return requestCount("question/getOne") == 2 && networkIdle(); }));
    EXPECT_FALSE(lastRequest("remember/addOrCancelReme")["data"]["id"].stringValue().empty()) << "a cancel";
    EXPECT_EQ(top(), pager) << "no chooser for a question filed";
    EXPECT_FALSE(favouriteShown(pager));
    EXPECT_FALSE(reported->remember->isFavourite());
    driver.step(3);
}

// "该题已收藏": the star was stale (filed elsewhere). The question is read
// again and the star ends lit, as the server has it.
TEST_F(ReportAnalysisPagerServerTest, AStaleRefusalReadsTheQuestionAgain) {
    post("remember/addOrCancelReme",
         fnd::Dictionary{{"typ", "0"}, {"questionId", "10001"}, {"moduleId", "1"}, {"favoriteId", ""}});
    auto pager = openPager(false);
    ASSERT_TRUE(pager);
    ASSERT_FALSE(favouriteShown(pager)) << "the report's record knows nothing of it";
    ASSERT_TRUE(driver.tapText("收藏"));
    ASSERT_TRUE(runUntil([&] { return favouriteShown(pager) && networkIdle(); }));
    EXPECT_EQ(requestCount("question/getOne"), 1u);
    EXPECT_EQ(
        pager->data[0]->remember->id1.stringValue(),
        server().state()["handlers"]["studyrecords"]["users"]["10001"]["favourites"]["10001"]["id"].stringValue());
    driver.step(3);
}

}  // namespace
}  // namespace qd::test
