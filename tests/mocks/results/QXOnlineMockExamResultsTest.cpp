// The results of a handed-in mock over the sample server: the report screen
// with its marked tiles, the waiting screen while the score is held, the
// toast when no report comes, the analyses and the share a report asks for,
// and the way back to the mock main screen. With QD_RENDER_SNAPSHOTS=<folder>
// the screens are left there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "core/ServerRequest.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXOnlineMockExamsResultsMediator.h"
#include "mocks/QXOnlineMockExamsResultsProxy.h"
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"
#include "mocks/results/QXOnlineMockExamResultsViewController.h"
#include "platform/render/Snapshot.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

constexpr long long kQuiz = 41019;      // 随堂小测·行测五大模块速练（5分钟）: published at once
constexpr long long kHeldMock = 41018;  // 2027国考行测全真模考（第二期）: "12月20日 18:00" until published
constexpr long long kSatMock = 41015;  // 2027国考行测全真模考（第一期）: the demo account sat it

using Screen = QXOnlineMockExamResultsViewController;

// Builds a part covering numbers begin to end with the given right numbers. The name defaults to
// the second part's title.
std::shared_ptr<QXOnlineMockMaterialsModel> part(long long begin, long long end, std::vector<long long> right,
                                                 const char* name = "第二部分") {
    auto made = std::make_shared<QXOnlineMockMaterialsModel>();
    made->beginNo = begin;
    made->endNo = end;
    made->doRightNos = std::move(right);
    made->partName = name;
    return made;
}

// The tiles as "number" or "number✓" for the marked ones.
std::vector<std::string> marks(const Screen::Tiles& tiles) {
    // Each tile's count text is followed by "✓" when its select flag is set.
    std::vector<std::string> out;
    for (const auto& tile : tiles) out.push_back(tile->count + (tile->select ? "✓" : ""));
    return out;
}

// tilesOfPart gives one tile per number from begin to end inclusive, marked when the number is in
// doRightNos. Right numbers outside the range, such as 4 for 1 to 3, are ignored. An end before
// the begin gives no tiles.
TEST(QXOnlineMockExamResultsTiles, EachPartGivesItsNumbersMarkedWhereAnsweredRight) {
    struct Case {
        const char* what;
        long long begin, end;
        std::vector<long long> right;
        std::vector<std::string> tiles;
    };
    const std::vector<Case> cases = {
        {"11 to 15 with two right", 11, 15, {11, 14}, {"11✓", "12", "13", "14✓", "15"}},
        {"a right number outside the part marks nothing", 1, 3, {4, 2}, {"1", "2✓", "3"}},
        {"one question", 7, 7, {7}, {"7✓"}},
        {"the first number after the last", 9, 8, {9}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marks(Screen::tilesOfPart(*part(c.begin, c.end, c.right))), c.tiles) << c.what;
}

class QXOnlineMockExamResultsTest : public MockServerTest {
protected:
    void SetUp() override {
        MockServerTest::SetUp();
        // Skips logging in when the base setup already failed fatally.
        if (HasFatalFailure()) return;
        logIn();
    }

    // Looks the mediator up by name on the client singleton. The cast gives null if the mediator
    // under that name is of another type.
    static std::shared_ptr<QXOnlineMockExamsResultsMediator> mediator() {
        return std::dynamic_pointer_cast<QXOnlineMockExamsResultsMediator>(
            WQClient::getInstance()->retrieveMediator("QXOnlineMockExamsResultsMediator"));
    }
    // Results open through a notification carrying the subject id, not by pushing a screen
    // directly.
    static void openResults(long long subjectId) {
        WQClient::getInstance()->sendNotification(kPushToOnlineMockExamResultsVCNotification, fnd::Value(subjectId));
    }
    // The top screen cast to T, or null when it is something else, so runUntil can poll for a
    // given screen.
    template <class T>
    std::shared_ptr<T> onTop() const {
        return std::dynamic_pointer_cast<T>(top());
    }

    // Hands a mock in as the demo account: the questions at the given
    // numbers (from 1) right, every other one wrong.
    void handIn(long long subjectId, const std::set<long>& rightNumbers) {
        // Fetches the paper with startExam and waits for the reply. A failed request leaves paper
        // unset, and the isArray assert then stops the hand-in.
        fnd::Value paper;
        bool done = false;
        ServerRequest{"onlineExam/startExam", fnd::Dictionary{{"subjectId", subjectId}}}.send(
            [&](const ServerAnswer& answer) {
                if (answer) paper = answer->data();
                done = true;
            });
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(paper.isArray());
        fnd::Array details;
        long number = 0;
        // For each question, right joins the positions of its right options with "|", and wrong is
        // the first position that is not right. For example, right options at 1 and 3 with 0 wrong
        // give "1|3" and "0".
        for (const auto& question : paper.array()) {
            ++number;
            std::string right, wrong;
            long position = 0;
            for (const auto& option : question["questionAnswers"].array()) {
                const std::string at = std::to_string(position++);
                if (option["isRight"].boolValue()) right += (right.empty() ? "" : "|") + at;
                else if (wrong.empty()) wrong = at;
            }
            // The index is the zero-based number - 1. The choice is chosen by checking the
            // one-based number against rightNumbers.
            details.push_back(fnd::Dictionary{{"index", number - 1},
                                              {"questionId", question["questionId"]},
                                              {"userChoice", rightNumbers.contains(number) ? right : wrong}});
        }
        // doCount is the number of detail entries. The time, module and subject fill out the
        // summary.
        fnd::Dictionary summary{{"doCount", static_cast<long long>(details.size())},
                                {"doTime", 1500},
                                {"moduleId", 8},
                                {"subjectId", subjectId}};
        done = false;
        bool accepted = false;
        // The hand-in counts as accepted only when the answer converts to true.
        ServerRequest{"onlineExam/handInExam", fnd::Dictionary{{"doQuestion", summary}, {"doQuestionDetails", details}}}
            .send([&](const ServerAnswer& answer) {
                accepted = static_cast<bool>(answer);
                done = true;
            });
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(accepted);
    }

    void snapshot(const std::string& name) {
        // One step draws the screen first. The file results-<name>.png is written only when the
        // variable names a folder.
        driver.step(1);
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("results-" + name + ".png"));
    }
};

TEST_F(QXOnlineMockExamResultsTest, APublishedReportShowsTheScoreAndTheTilesMarkedPartByPart) {
    // Numbers 1, 4, 5 and 10 are right out of the quiz's 10. The test expects a score of 40 and
    // five parts of two tiles each.
    handIn(kQuiz, {1, 4, 5, 10});
    openResults(kQuiz);
    ASSERT_TRUE(runUntil([&] { return onTop<Screen>() != nullptr; }));
    auto screen = onTop<Screen>();
    // The mediator's kept results screen is the one on top.
    EXPECT_EQ(screen, mediator()->fetchResultsVC()) << "the kept screen";
    EXPECT_EQ(navigation()->navigationBar()->topItem()->title, "在线模考成绩单");
    // The report request names the subject under the key "questionSubjctId", spelled as the
    // request sends it.
    EXPECT_EQ(lastRequest("onlineExam/getUserExamReport")["data"]["questionSubjctId"].integerValue(), kQuiz);

    ASSERT_TRUE(screen->dataModel());
    EXPECT_EQ(screen->dataModel()->score, 40);
    EXPECT_EQ(screen->headTitleArray(),
              (std::vector<std::string>{"第一部分", "第二部分", "第三部分", "第四部分", "第五部分"}));
    std::vector<std::vector<std::string>> shown;
    for (const auto& tiles : screen->dataArray()) shown.push_back(marks(tiles));
    EXPECT_EQ(shown,
              (std::vector<std::vector<std::string>>{{"1✓", "2"}, {"3", "4✓"}, {"5✓", "6"}, {"7", "8"}, {"9", "10✓"}}));
    // No part starts folded.
    EXPECT_EQ(screen->closeArray(), std::vector<bool>(5, false));
    EXPECT_TRUE(driver.viewWithText("出题老师：" + screen->dataModel()->author->nickname));
    EXPECT_TRUE(driver.viewWithText("40"));
    EXPECT_TRUE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.1"));
    snapshot("published-quiz");
    // The last part lies below: the sheet scrolls to it.
    auto sheet = screen->answerSheetView()->collectionView();
    // Scrolls to the bottom: the content height less the visible height.
    sheet->setContentOffset({0, sheet->contentSize().height - sheet->bounds().size.height});
    driver.step(1);
    EXPECT_TRUE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.10"));
    snapshot("published-quiz-end");
}

TEST_F(QXOnlineMockExamResultsTest, AHeldScoreOpensTheWaitingScreenUntilItIsPublished) {
    // Five of 135 right, on a mock whose score is held until a publish time.
    handIn(kHeldMock, {1, 2, 3, 21, 135});
    openResults(kHeldMock);
    ASSERT_TRUE(runUntil([&] { return onTop<QXOnlineMockAssignmentViewController>() != nullptr; }));
    EXPECT_TRUE(driver.viewWithText("12月20日 18:00公布成绩，请耐心等待!"));
    snapshot("waiting");
    auto waiting = top();

    // A control call tells the sample server to publish this mock. Opening again then reaches the
    // report screen instead of the waiting screen.
    server().control("POST", "onlineexam", fnd::Dictionary{{"publish", kHeldMock}});
    openResults(kHeldMock);
    ASSERT_TRUE(runUntil([&] { return onTop<Screen>() != nullptr; }));
    auto screen = onTop<Screen>();
    EXPECT_EQ(screen->dataModel()->score, 4);  // 5 of 135
    // The fifth part ends with 135, which was answered right.
    EXPECT_EQ(marks(screen->dataArray().at(4)).back(), "135✓");
    // The second part's first tile is number 21, marked right.
    EXPECT_EQ(screen->dataArray().at(1).front()->select, true) << "21 opens the second part";
    snapshot("published-full");

    // Folding a part by its heading leaves its title and hides its tiles.
    ASSERT_TRUE(driver.tapIdentifier("sheetFold"));
    driver.step(1);
    // Tile 1 leaves the screen while "第一部分" stays, so the fold hit the first part.
    EXPECT_FALSE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.1"));
    EXPECT_TRUE(driver.viewWithText("第一部分"));
    (void)waiting;
}

TEST_F(QXOnlineMockExamResultsTest, NoReportGivesTheToastAndLeavesTheScreenOnShow) {
    // Three ways to get no report: the mock was never handed in in this test, a 503 HTML page, or
    // a reply whose data has no examScore.
    struct Case {
        const char* what;
        std::optional<SampleReply> reply;
    };
    const SampleReply down = SampleReply::htmlPage(503, "<html>503</html>");
    const std::vector<Case> cases = {
        {"not handed in: refused", std::nullopt},
        {"transport failure", down},
        {"a reply without examScore", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{}}})},
    };
    for (const auto& c : cases) {
        // The override applies only to the next report request. The first case leaves the server's
        // own refusal.
        if (c.reply) server().setNextReply("onlineExam/getUserExamReport", *c.reply);
        const auto before = requestCount("onlineExam/getUserExamReport");
        openResults(kHeldMock);
        // Each failure sends exactly one request, shows the toast, and leaves the first screen on
        // top.
        EXPECT_TRUE(runUntil([&] { return shows("获取的成绩单数据失败"); })) << c.what;
        EXPECT_EQ(requestCount("onlineExam/getUserExamReport"), before + 1) << c.what;
        EXPECT_EQ(top(), firstScreen()) << c.what;
        driver.step(2);  // the toast's second and its fade
        ASSERT_FALSE(shows("获取的成绩单数据失败"));
    }
}

TEST_F(QXOnlineMockExamResultsTest, ReportsAsTheServerMaySendThem) {
    // Wraps the given examScore under data, the shape the report request returns.
    const auto reply = [](fnd::Dictionary examScore) {
        return SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{{"examScore", std::move(examScore)}}}});
    };
    // Held without a time: the waiting screen says 即将.
    server().setNextReply("onlineExam/getUserExamReport",
                          reply({{"isExamScorePublish", 0}, {"examScorePublishTime", ""}}));
    openResults(kHeldMock);
    ASSERT_TRUE(runUntil([&] { return onTop<QXOnlineMockAssignmentViewController>() != nullptr; }));
    EXPECT_TRUE(driver.viewWithText("即将公布成绩，请耐心等待!"));
    // Pops back to the root so the next open does not start over the waiting screen.
    navigation()->popToRootViewControllerAnimated(false);
    driver.step(1);

    // Published without parts: the summary and no numbers.
    server().setNextReply("onlineExam/getUserExamReport", reply({{"isExamScorePublish", "1"}, {"score", 70}}));
    openResults(kHeldMock);
    ASSERT_TRUE(runUntil([&] { return onTop<Screen>() != nullptr; }));
    auto screen = onTop<Screen>();
    EXPECT_TRUE(screen->dataArray().empty());
    EXPECT_TRUE(driver.viewWithText("70"));

    // A part whose first number is after its last keeps its heading and has no tiles.
    server().setNextReply("onlineExam/getUserExamReport",
                          reply({{"isExamScorePublish", 1},
                                 {"subjectPartList", fnd::Array{fnd::Dictionary{
                                                         {"partName", "第五部分"}, {"beginNo", 9}, {"endNo", 8}}}}}));
    openResults(kHeldMock);
    // The report screen is already on top and gets refilled, so the wait is on its headings, not
    // on the top screen.
    ASSERT_TRUE(runUntil([&] { return screen->headTitleArray().size() == 1; }));
    EXPECT_TRUE(screen->dataArray().at(0).empty());
    EXPECT_TRUE(driver.viewWithText("第五部分"));
}

TEST_F(QXOnlineMockExamResultsTest, TilesButtonsAndShareAskForWhatTheReportNames) {
    // The demo account has already sat this mock, so a report opens without a hand-in.
    openResults(kSatMock);
    ASSERT_TRUE(runUntil([&] { return onTop<Screen>() != nullptr; }));
    auto screen = onTop<Screen>();
    const auto report = screen->dataModel();
    // The report must carry a doQuestionId, because every notification below passes it on.
    ASSERT_TRUE(report && report->doQuestionId > 0);
    auto recorder = FacadeRecorder::listening({kPushToOnlineMockExamCompleteQuestionAnalyzeNotification,
                                               kPushToOnlineMockExamMistakeQuestionAnalyzeNotification,
                                               kPushToOnlineMockExamAppointQuestionAnalyzeNotification,
                                               kOnlineMockUMShareNotification});
    // What the report asks for, not the analyses it would open over itself.
    WQClient::getInstance()->removeMediator("QXMocksReferenceAnalyzeMediator");

    // Tile 12 (section 0, row 11) asks for the question of index 11; the summary above may hide it.
    screen->answerSheetView()->collectionView()->setContentOffset({0, 200});
    driver.step(1);
    // Tile 12 first, then both analysis buttons, then share, so the four recorded notifications
    // come in that order.
    ASSERT_TRUE(driver.tapIdentifier("sheetTile.12"));
    ASSERT_TRUE(driver.tapIdentifier("全部解析"));
    ASSERT_TRUE(driver.tapIdentifier("错题解析"));
    screen->share();
    // Exactly four: one per tap and one for the share.
    ASSERT_EQ(recorder->sent.size(), 4u);
    // The tile's notification is typed with the question index "11". The buttons' notifications
    // are typed with their handler names. Each body carries the subject and the report's
    // doQuestionId.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {kPushToOnlineMockExamAppointQuestionAnalyzeNotification, "11"},
        {kPushToOnlineMockExamCompleteQuestionAnalyzeNotification, "onAllAnalysis"},
        {kPushToOnlineMockExamMistakeQuestionAnalyzeNotification, "onWrongAnalysis"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder->sent[i].name, expected[i].first);
        EXPECT_EQ(recorder->sent[i].type, expected[i].second);
        EXPECT_EQ(recorder->sent[i].body["questionSubjectId"].integerValue(), kSatMock);
        EXPECT_EQ(recorder->sent[i].body["doQuestionId"].integerValue(), report->doQuestionId);
    }
    // The share passes the report's URL, appends it to the share text, and passes the results
    // screen as the one to present from.
    const auto& share = recorder->sent[3].body;
    EXPECT_EQ(share["shareTitle"].stringValue(), "QuorexDurel");
    EXPECT_EQ(share["shareURL"].stringValue(), report->shareUrl);
    EXPECT_EQ(share["shareContent"].stringValue(),
              "我刚在QuorexDurel做了在线模拟考试“2027国考行测全真模考（第一期）”，大家快去看看吧！" + report->shareUrl);
    EXPECT_EQ(share["presentVC"].objectAs<Screen>(), screen);
}

TEST_F(QXOnlineMockExamResultsTest, ASecondReportFillsTheSameScreenAndBackLeadsToTheMockMainScreen) {
    // Only number 2 is right, so the quiz's first part shows "2" marked.
    handIn(kQuiz, {2});
    auto mainScreen = std::make_shared<QXMocksMainTabViewController>();
    navigation()->pushViewController(mainScreen, false);
    // The exam hall (any screen) between the main screen and the report.
    navigation()->pushViewController(std::make_shared<QXUViewController>(), false);
    driver.step(1);

    openResults(kSatMock);
    ASSERT_TRUE(runUntil([&] { return onTop<Screen>() != nullptr; }));
    auto screen = onTop<Screen>();
    // A second open refills the screen already on top. The wait is on the report's subject
    // changing to the quiz.
    openResults(kQuiz);
    ASSERT_TRUE(runUntil([&] { return screen->dataModel()->questionSubjectId == kQuiz; }));
    EXPECT_EQ(top(), screen) << "refilled where it stands, not pushed again";
    EXPECT_EQ(marks(screen->dataArray().at(0)), (std::vector<std::string>{"1", "2✓"}));
    EXPECT_TRUE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.2"));
    // Tile 135 belonged to the earlier mock and is gone after the refill.
    EXPECT_FALSE(driver.viewOnScreenWithAccessibilityIdentifier("sheetTile.135"));

    // Asking the screen whether the bar may pop returns false, and the navigation then goes back
    // to the main tab screen, past the screen in between.
    EXPECT_FALSE(screen->navigationShouldPopOnBackButton()) << "the bar itself does not pop";
    ASSERT_TRUE(runUntil([&] { return top() == mainScreen; }));
}

}  // namespace
}  // namespace qd::test
