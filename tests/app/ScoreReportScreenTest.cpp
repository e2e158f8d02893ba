// The score reports made from "Main" over a real hand-in on the sample
// server: the paper's parts fold, a tile opens the analysis pager at its
// question, the exam points open their lesson and practice, leaving asks for
// a rating once it is earned, and the test's bar continues testing and opens
// the lessons.
#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/YVNetWorkTool.h"
#include "exam/YVChengJiJieXiViewController.h"
#include "exam/reports/YVChengJiDanViewController.h"
#include "exam/reports/YVChengJiDan_ceshiViewController.h"
#include "exam/reports/YVRatingPrompt.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/services/ShareService.h"
#include "platform/ui/StatusHUD.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "practice/papers/YVMoNiKaoShiViewController.h"
#include "practice/timed/YVXingCeCeShiDetailViewController.h"
#include "practice/trees/YVXingCeCeShiViewController.h"
#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "shell/YVShareView.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/exam/ReportStackTest.h"

namespace {

// The paper handed in by handInPaper and set as the report's subject id, so the report's history
// request and the stored attempt name the same paper.
constexpr const char* kPaper = "31001";  // 120 questions in five parts

using PaperList = qd::test::QuietList<YVMoNiKaoShiViewController>;
using TestTree = qd::test::QuietList<YVXingCeCeShiViewController>;

class ScoreReportScreenTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        // When the base setup has already failed fatally, logging in is skipped and the case ends
        // with that failure.
        if (HasFatalFailure()) return;
        logIn();
        // The first run's guide lies over the window; the reports are what this is about.
        auto views = delegate->window->subviews();
        // `views` is a copy of the window's subviews (auto deduces a value), so removing a guide
        // from the window does not disturb this loop.
        for (const auto& view : views) {
            if (std::dynamic_pointer_cast<YVYinDaoTuView>(view)) view->removeFromSuperview();
        }
    }

    // Sends `parameters` as a JSON string in the "data" form field to the API url and runs the
    // loop until the success callback fills `reply`. The failure callback does nothing, so a
    // failed request leaves `reply` nil: the wait's expectation fails with the path, and a nil
    // value comes back.
    fnd::Value ask(const std::string& path, const fnd::Value& parameters) {
        fnd::Value reply;
        YVNetWorkTool::postHttpResquestWithUrl(
            QXSystemConfig::sharedQXSystemConfig()->APIUrl() + path,
            fnd::Dictionary{{"data", fnd::json::write(parameters).value_or("{}")}},
            [&](const fnd::Value& r) { reply = r; }, [](const net::ErrorPtr&) {});
        EXPECT_TRUE(runUntil([&] { return !reply.isNil(); })) << path;
        return reply;
    }

    // Hands the paper in by its key: the first `right` questions right, the next one wrong.
    fnd::Value handInPaper(long right) {
        // The sample server's control endpoint returns the key for kPaper: each question with its
        // questionId and the positions of its right answers.
        fnd::Value key = server().control("POST", "exam", fnd::Dictionary{{"key", kPaper}});
        fnd::Array details;
        const auto& questions = key["questions"].array();
        // The loop runs up to and including index `right`, so right + 1 answers are sent. Indexes
        // below `right` use the key, and index `right` gets a wrong choice. For example, right =
        // 71 sends 72 details, 71 of them right. The size bound stops the loop at the paper's last
        // question.
        for (long i = 0; i <= right && i < static_cast<long>(questions.size()); ++i) {
            const fnd::Value& q = questions[static_cast<std::size_t>(i)];
            std::string choice;
            // Right positions are joined with "|". For example, positions 0 and 2 give "0|2".
            for (const auto& position : q["answers"].array())
                choice += (choice.empty() ? "" : "|") + position.stringValue();
            // A single position that differs from the key's first right position, so a one-answer
            // question is marked wrong.
            if (i == right) choice = q["answers"].array().front().integerValue() == 0 ? "1" : "0";
            details.push_back(fnd::Dictionary{{"questionId", q["questionId"]}, {"userChoice", choice}, {"doTime", 5}});
        }
        // The same moduleId and subject that openPaperReport later gives the report.
        fnd::Value summary = fnd::Dictionary{{"moduleId", "3"}, {"subjectId", kPaper}, {"doTime", 3000}};
        fnd::Value reply = ask("do/exam", fnd::Dictionary{{"doQuestion", summary}, {"doQuestionDetails", details}});
        // The server's own count must equal `right`, which also confirms that the last answer was
        // counted wrong.
        EXPECT_EQ(reply["data"]["doRightCount"].integerValue(), right);
        // The data block holds the rank, user count, subject title, advice, exam points and
        // attempt id, and openPaperReport copies these into the report.
        return reply["data"];
    }

    // The stack under a report: a home screen, the list, the paper's screen.
    void stackUp(std::shared_ptr<ui::ViewController> list) {
        // `home` and `list` are kept in fields so the cases can compare top() against them after
        // the report leaves.
        home = std::make_shared<ui::ViewController>();
        navigation()->pushViewController(home, false);
        this->list = std::move(list);
        navigation()->pushViewController(this->list, false);
        // A plain screen stands for the paper's own screen between the list and the report. The
        // rating cases expect the report's back button to land on the list, past this screen.
        navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
        // Lets the unanimated pushes settle before the report goes on top.
        driver.step(1);
    }

    // Makes the "datiChengji" scene of "Main" from a hand-in of right + 1 answers. It returns only
    // after exactly one history request has been sent and the report has cleared `loading`.
    std::shared_ptr<YVChengJiDanViewController> openPaperReport(long right) {
        fnd::Value data = handInPaper(right);
        stackUp(std::make_shared<PaperList>());
        auto report = screens::instantiate<YVChengJiDanViewController>("Main", "datiChengji");
        EXPECT_TRUE(report);
        if (!report) return nullptr;
        report->setIsfromKoshi(true);
        // doCount (right + 1) and doRightCount (right) match what handInPaper sent. createTime is
        // a seconds value that the summary shows as the hand-in time. The remaining fields are
        // taken from the server's reply.
        report->setChengJiDic(fnd::Dictionary{{"doCount", right + 1},
                                              {"doTime", 125},
                                              {"doRightCount", right},
                                              {"createTime", "1765704600"},
                                              {"rank", data["rank"]},
                                              {"doUsersCount", data["doUsersCount"]},
                                              {"SubjectTitle", data["subjectTitle"]},
                                              {"advise", data["advise"]},
                                              {"categorys", data["categorys"]}});
        // The attempt's id, which the share case expects to find at the end of the shared link.
        report->setId1(data["doQuestionId"].stringValue());
        report->setModuleId("3");
        report->setSubjectId(kPaper);
        // Hides the navigation bar's back button, leaving the report's own "reportBack" button as
        // the way out in these cases.
        report->navigationItem()->setHidesBackButton(true);
        navigation()->pushViewController(report, true);
        // A second history request would make the count 2 and fail the wait, so the report must
        // ask only once.
        EXPECT_TRUE(runUntil([&] { return requestCount("question/getHistory") == 1 && !report->loading; }));
        driver.step(1);
        return report;
    }

    std::shared_ptr<ui::ViewController> home;
    std::shared_ptr<ui::ViewController> list;
};

TEST_F(ScoreReportScreenTest, APaperReportUnfoldsItsPartsAndATileOpensThePagerAtItsQuestion) {
    auto report = openPaperReport(71);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, "模拟考试成绩单");
    // `data` holds all questions of the paper, not just the 72 that were answered.
    EXPECT_EQ(report->data.size(), 120u);
    // With this order, part 2 is section 2 and the exam points are section 7, as the scrolls below
    // use.
    ASSERT_EQ(report->table->numberOfSections(), 8) << "summary, five parts, advice, exam points";
    EXPECT_TRUE(driver.viewWithText("交卷时间 2025-12-14 17:30")) << driver.dumpTree();
    // With the first 71 questions right, each of the first two parts counts all of its questions
    // right.
    EXPECT_TRUE(driver.viewWithText("第一部分 常识判断 (20/20)"));
    EXPECT_TRUE(driver.viewWithText("第二部分 言语理解与表达 (20/20)"));
    // tile37 belongs to part 2, so it exists only once that part is unfolded.
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("tile37")) << "folded at first";

    ASSERT_TRUE(driver.tapIdentifier("reportPart2"));
    driver.step(1);
    // Scrolls the unfolded part into view so its tiles are laid out and can be found.
    report->table->scrollToRowAtIndexPath({0, 2}, ui::TableViewScrollPosition::Top, false);
    driver.step(1);
    ASSERT_TRUE(driver.viewWithAccessibilityIdentifier("tile37")) << driver.dumpTree();
    ASSERT_TRUE(driver.tapIdentifier("tile37"));
    driver.step(1);
    auto pager = std::dynamic_pointer_cast<YVChengJiJieXiViewController>(top());
    ASSERT_TRUE(pager) << "the segue pushes the pager";
    // Tiles are numbered from 1 and the pager's index from 0, so tile37 opens the pager at 36.
    EXPECT_EQ(pager->selectedIndex, 36);
    EXPECT_EQ(pager->data.size(), 120u);
    EXPECT_EQ(pager->subTitle, "2025年国家公务员录用考试《行测》真题（副省级）");

    navigation()->popViewControllerAnimated(false);
    // Back to the top so the part's header is on screen for the second tap.
    report->table->setContentOffset({0, 0}, false);
    driver.step(1);
    ASSERT_TRUE(driver.tapIdentifier("reportPart2")) << driver.dumpTree();
    driver.step(1);
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("tile37")) << "a second tap folds it again";
}

// Leaving the report by its back button: a rating is asked for from 71 right
// on; "later" leaves and remembers nothing, five stars opens the review page
// and stays, and the next back then leaves without asking.
struct RatingCase {
    // Also used as the instance's name in the suite.
    const char* name;
    long right;
    const char* answer;  // the prompt's button; nothing: no prompt
    // True when the report stays after the prompt and has opened the review page.
    bool rated;
};

// Runs the fixture's steps once for each RatingCase.
class ScoreReportRatingTest : public ScoreReportScreenTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(ScoreReportRatingTest, TheBackButtonAsksForARatingOnceEarned) {
    const RatingCase& test = GetParam();
    // Clears the "value" default so an earlier case cannot affect this one. The "later" and
    // no-prompt cases then check that it is still unset.
    fnd::UserDefaults::standard().removeObjectForKey("value");
    auto report = openPaperReport(test.right);
    ASSERT_TRUE(report);
    ASSERT_TRUE(driver.tapIdentifier("reportBack"));
    driver.step(1);
    // A prompt appears exactly when the case names a button: at 71 right it asks, at 70 it does
    // not.
    ASSERT_EQ(driver.hasAlert(), test.answer != nullptr);
    if (test.answer) {
        EXPECT_TRUE(driver.viewWithText(YVRatingPrompt::kTitle));
        ASSERT_TRUE(driver.tapAlertButton(test.answer));
        driver.step(1);
    }
    if (!test.rated) {
        EXPECT_EQ(top(), list) << "back to the paper list";
        EXPECT_TRUE(fnd::UserDefaults::standard().objectForKey("value").isNil()) << "nothing remembered";
        return;
    }
    EXPECT_EQ(top(), report);
    // Five stars opens the review URL while the report stays on top.
    EXPECT_EQ(ui::Application::sharedApplication()->openedURLs().back(), YVRatingPrompt::reviewUrl());
    ASSERT_TRUE(driver.tapIdentifier("reportBack"));
    driver.step(1);
    EXPECT_FALSE(driver.hasAlert());
    EXPECT_EQ(top(), list);
}

// 70 and 71 sit on either side of the point where the prompt starts, and the lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(Answers, ScoreReportRatingTest,
                         ::testing::Values(RatingCase{"SeventyOneRightLater", 71, "以后再说", false},
                                           RatingCase{"SeventyOneRightFiveStars", 71, "五星鼓励", true},
                                           RatingCase{"SeventyRightNoPrompt", 70, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreReportScreenTest, AnExamPointOpensItsPracticeAndSharingPostsTheAttempt) {
    auto report = openPaperReport(71);
    ASSERT_TRUE(report);
    // The first exam point in the server's reply, whose id and name the practice screen must
    // receive.
    const fnd::Value point = report->chengJiDic["categorys"].array().front();
    // Section 7 holds the exam points.
    report->table->scrollToRowAtIndexPath({0, 7}, ui::TableViewScrollPosition::Top, false);
    driver.step(1);
    // Practice buttons are numbered from 1, so this is the first point's button.
    ASSERT_TRUE(driver.tapIdentifier("pointPractice1")) << driver.dumpTree();
    driver.step(1);
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->categoryId, point["id"].stringValue());
    EXPECT_EQ(practice->categoryName, point["name"].stringValue());
    // Back on the report, this waits for the practice screen's requests to end and dismisses any
    // HUD they left, so nothing covers the share button.
    navigation()->popToViewController(report, false);
    EXPECT_TRUE(runUntil([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }));
    ui::StatusHUD::dismiss();
    driver.step(1);

    ASSERT_TRUE(driver.tapIdentifier("reportShare"));
    driver.step(1);
    ASSERT_TRUE(report->shareView);
    // Choosing a share type directly closes the picker. The link given to the share service is
    // HomeUrl + "do/" + the attempt id.
    report->shareWithType(4);
    EXPECT_FALSE(report->shareView) << "the picker goes";
    EXPECT_TRUE(runUntil([&] { return driver.viewWithText("分享成功！") != nullptr; }));
    EXPECT_EQ(services::ShareService::shared().linkData("qzone").url,
              QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "do/" + report->id1);
}

TEST_F(ScoreReportScreenTest, ATestReportContinuesTestingAndOpensItsLessons) {
    // Fetches a test for category 1011 and answers each of its questions with "0".
    fnd::Value test = ask("question/testing", fnd::Dictionary{{"categoryIds", fnd::Array{"1011"}}});
    fnd::Array details;
    for (const auto& q : test["data"]["questionInfos"].array())
        details.push_back(fnd::Dictionary{{"questionId", q["questionId"]}, {"userChoice", "0"}, {"doTime", 5}});
    // Uses module "2", the same module the report is given; papers use "3".
    fnd::Value summary = fnd::Dictionary{{"moduleId", "2"}, {"subjectId", test["data"]["subjectId"]}, {"doTime", 300}};
    fnd::Value data =
        ask("do/testing", fnd::Dictionary{{"doQuestion", summary}, {"doQuestionDetails", details}})["data"];

    stackUp(std::make_shared<TestTree>());
    auto report = screens::instantiate<YVChengJiDan_ceshiViewController>("Main", "YVChengJiDan_ceshiVC");
    ASSERT_TRUE(report);
    report->setIsfromCeshi(true);
    // The summary is set by hand, not taken from the server: doCount 0 with doRightCount 3, rank 1
    // of 1.
    report->setChengJiDic(fnd::Dictionary{{"doCount", 0},
                                          {"doTime", 120},
                                          {"doRightCount", 3},
                                          {"SubjectTitle", data["subjectTitle"]},
                                          {"rank", 1},
                                          {"doUsersCount", 1}});
    report->setId1(data["doQuestionId"].stringValue());
    report->setModuleId("2");
    // The category ids as an array value, which continueTest must pass on unchanged.
    report->setCategoryIds(fnd::Value(fnd::Array{"1011"}));
    // The title the lessons screen receives, as checked below.
    report->setQuestionSubjectTitle("实词辨析");
    navigation()->pushViewController(report, true);
    ASSERT_TRUE(runUntil([&] { return requestCount("question/getHistory") == 1 && !report->loading; }));
    driver.step(1);
    EXPECT_EQ(report->title, "行测测试成绩单");
    // Every question of the test is in `data`. Tiles count from 1, so the last tile's number is
    // data.size().
    EXPECT_EQ(report->data.size(), test["data"]["questionInfos"].array().size());
    EXPECT_TRUE(driver.viewWithAccessibilityIdentifier(fnd::format("tile%ld", static_cast<long>(report->data.size()))));
    EXPECT_TRUE(driver.viewWithText("0")) << "nothing done: speed 0";

    // tile4 opens the pager at index 3.
    ASSERT_TRUE(driver.tapIdentifier("tile4"));
    driver.step(1);
    auto pager = std::dynamic_pointer_cast<YVChengJiJieXiViewController>(top());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->selectedIndex, 3);
    navigation()->popToViewController(report, false);
    driver.step(1);

    ASSERT_TRUE(driver.tapIdentifier("testLessons"));
    driver.step(1);
    auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
    ASSERT_TRUE(lessons);
    // The lessons open under module "6", not the report's "2".
    EXPECT_EQ(lessons->moduleId, "6");
    EXPECT_EQ(lessons->titleName, "实词辨析");
    navigation()->popToViewController(report, false);
    driver.step(1);

    ASSERT_TRUE(driver.tapIdentifier("continueTest"));
    driver.step(1);
    auto next = std::dynamic_pointer_cast<YVXingCeCeShiDetailViewController>(top());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->moduleId, "2");
    EXPECT_EQ(next->categoryIds, fnd::Value(fnd::Array{"1011"}));
    // The next test takes its title from SubjectTitle in the summary, not from the question
    // subject title that the lessons received.
    EXPECT_EQ(next->questionSubjectTitle, data["subjectTitle"].stringValue());
    navigation()->popToViewController(report, false);
    // Waits for the next test screen's requests to end and clears its HUD before the back tap.
    EXPECT_TRUE(runUntil([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }));
    ui::StatusHUD::dismiss();
    driver.step(1);

    // Three right is below a test's nine: back goes to the test tree at once.
    ASSERT_TRUE(driver.tapIdentifier("reportBack"));
    driver.step(1);
    EXPECT_FALSE(driver.hasAlert());
    EXPECT_EQ(top(), list);
}

}  // namespace
