// The reference analyses over the sample server, opened as the results
// screen opens them: the openings (all, the wrongly answered, one question),
// the one kept screen, the toggle, note, favourite, share and error report
// on the question on show, and the pages the candidate reads. With
// QD_RENDER_SNAPSHOTS=<folder> the pages are left there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "mocks/QXMocksAnalyzeDetailMediator.h"
#include "mocks/QXMocksReferenceAnalyzeMediator.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewCell.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewImageViewCell.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "questions/toolbar/YVButtonBar.h"
#include "platform/render/Snapshot.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/analysis/AnalysisQuestions.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

constexpr long long kSatMock = 41015;  // 2027国考行测全真模考（第一期）: the demo account sat it
constexpr long long kSeededHandIn = 500000 + (kSatMock - 41000) * 100 + 1;
using Mediator = QXMocksReferenceAnalyzeMediator;
using Screen = QXMocksReferenceAnalyzeViewController;

class QXMocksReferenceAnalyzeMediatorTest : public MockServerTest {
protected:
    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        defaults().setObject("0", "ISEnableChooseCollectField");
    }

    static std::shared_ptr<Mediator> mediator() {
        return std::dynamic_pointer_cast<Mediator>(
            WQClient::getInstance()->retrieveMediator("QXMocksReferenceAnalyzeMediator"));
    }
    static std::shared_ptr<QXMocksReferenceAnalyzeProxy> proxy() {
        return WQClient::getInstance()->retrieveProxyAs<QXMocksReferenceAnalyzeProxy>("QXMocksReferenceAnalyzeProxy");
    }
    static void open(const char* name, const std::string& type = {}) {
        WQClient::getInstance()->sendNotification(
            name, fnd::Dictionary{{"questionSubjectId", kSatMock}, {"doQuestionId", kSeededHandIn}}, type);
    }
    // A tap on the bar's key at the place, from 0, once the screen is on show again.
    void tapBar(long button) {
        ASSERT_TRUE(runUntil([&] { return screen()->shortCuts()->isOnScreen(); }));
        screen()->shortCutKeyView()->buttonAt(button)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }
    std::shared_ptr<Screen> screen() const { return mediator()->analysisScreen(); }
    long screensInStack() const {
        const auto& stack = navigation()->viewControllers();
        return static_cast<long>(std::count(stack.begin(), stack.end(), screen()));
    }
    // Opens and waits for the screen on top, its page at rest.
    void openAndSettle(const char* name, const std::string& type = {}) {
        const auto before = proxy()->dataModel;
        open(name, type);
        // A new record is assembled for every reply.
        ASSERT_TRUE(runUntil([&] { return proxy()->dataModel != before && top() == screen(); }));
        driver.step(1);
    }
    void snapshot(const std::string& name) {
        driver.step(1);
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("analysis-" + name + ".png"));
    }
};

TEST_F(QXMocksReferenceAnalyzeMediatorTest, OpeningsShowTheirListOnTheOneKeptScreen) {
    openAndSettle(kPushToOnlineMockExamMistakeQuestionAnalyzeNotification);
    ASSERT_FALSE(screen()->dataArray.empty());
    for (const auto& question : screen()->dataArray) EXPECT_FALSE(question->answeredRight());
    EXPECT_EQ(screen()->dataModel->dataArray.size(), 135u) << "the total after the slash";
    EXPECT_TRUE(screen()->shortCutKeyView()->isLitAt(0)) << "the toggle offers 全部解析";
    EXPECT_EQ(navigation()->navigationBar()->topItem()->title, "2027国考行测全真模考（第一期）");
    snapshot("wrong-first");

    // A tile: all questions at its index; past the end, the last page.
    struct Case {
        const char* type;
        long page;
    };
    for (const auto& c : {Case{"5", 5}, Case{"999", 134}}) {
        openAndSettle(kPushToOnlineMockExamAppointQuestionAnalyzeNotification, c.type);
        ASSERT_TRUE(runUntil([&] { return screen()->currentPage() == c.page; })) << c.type;
        EXPECT_EQ(proxy()->mCellIndex, c.page) << c.type;
        EXPECT_EQ(screen()->dataArray.size(), 135u) << c.type;
        EXPECT_FALSE(screen()->shortCutKeyView()->isLitAt(0)) << c.type;
        EXPECT_EQ(screensInStack(), 1) << "refilled where it stands, never pushed twice";
    }
    // A later opening of all questions turns to the tile's page again.
    openAndSettle(kPushToOnlineMockExamAppointQuestionAnalyzeNotification, "5");
    navigation()->pushViewController(std::make_shared<QXUViewController>(), false);
    driver.step(1);
    openAndSettle(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    EXPECT_EQ(top(), screen()) << "gone back to";
    EXPECT_EQ(screensInStack(), 1);
    ASSERT_TRUE(runUntil([&] { return screen()->currentPage() == 5; }));
    snapshot("sixth-page");
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, NothingFetchedGivesTheToastAndNoScreen) {
    server().setNextReply(QXMocksReferenceAnalyzeProxy::kAnalysisPath, serverDown());
    open(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    EXPECT_TRUE(runUntil([&] { return shows(Mediator::kFetchFailed); }));
    EXPECT_EQ(top(), firstScreen());
    driver.step(2);
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, TheToggleStaysOnTheQuestionOnShowAndTheBarActsOnIt) {
    openAndSettle(kPushToOnlineMockExamMistakeQuestionAnalyzeNotification);
    ASSERT_GE(screen()->dataArray.size(), 3u);
    screen()->scrollToPage(2, false);
    driver.step(1);
    const auto third = screen()->dataArray[2];
    auto recorder = FacadeRecorder::listening(
        {kMocksMoreSingleButtonStatusChangeNotification, kMocksAnalyzeSingleButtonStatusChangeNotification});

    tapBar(0);  // 全部解析
    EXPECT_EQ(screen()->dataArray.size(), 135u);
    const long page = static_cast<long>(third->subjectQuestionNo - 1);
    EXPECT_EQ(screen()->currentPage(), page) << "the same question in the whole list";
    EXPECT_EQ(proxy()->mCellIndex, page);
    EXPECT_EQ(mediator()->questionOnShow(), third);
    tapBar(0);  // 错题解析
    EXPECT_EQ(screen()->currentPage(), 2);
    EXPECT_EQ(mediator()->questionOnShow(), third);
    std::vector<std::pair<std::string, std::string>> toggles;
    for (const auto& sent : recorder->sent)
        if (sent.body.integerValue() == 0) toggles.emplace_back(sent.name, sent.type);
    EXPECT_EQ(toggles, (std::vector<std::pair<std::string, std::string>>{
                           {kMocksMoreSingleButtonStatusChangeNotification, "0"},
                           {kMocksAnalyzeSingleButtonStatusChangeNotification, "0"},
                           {kMocksMoreSingleButtonStatusChangeNotification, "1"},
                           {kMocksAnalyzeSingleButtonStatusChangeNotification, "1"}}));

    // The favourite goes to the question on show, as a question; its id "0" counts as none.
    third->rememberData = std::make_shared<QXOnlineMockRemeberModel>();
    third->rememberData->id = "0";
    tapBar(2);
    ASSERT_TRUE(runUntil([&] { return requestCount(QXMocksReferenceAnalyzeProxy::kRefreshPath) == 1; }));
    const auto added = lastRequest("remember/add")["data"];
    EXPECT_EQ(added["itemType"].stringValue(), "0");
    EXPECT_EQ(added["itemId"].integerValue(), third->questionId);
    // Lit by the answer; the button is the candidate's again once the question was fetched again.
    ASSERT_TRUE(runUntil([&] { return screen()->shortCutKeyView()->isLitAt(2) && networkIdle(); }));
    long favourites = 0;
    for (const auto& question : proxy()->dataModel->dataArray) favourites += question->isFavourite() ? 1 : 0;
    EXPECT_EQ(favourites, 1);
    EXPECT_TRUE(screen()->dataArray[2]->isFavourite()) << "the shown list sees it too";
    EXPECT_EQ(screen()->dataArray[2]->doQuestionDetailData, third->doQuestionDetailData) << "the answer kept";

    // A second tap cancels it.
    tapBar(2);
    ASSERT_TRUE(runUntil([&] { return requestCount(QXMocksReferenceAnalyzeProxy::kRefreshPath) == 2; }));
    ASSERT_TRUE(runUntil([&] { return !screen()->shortCutKeyView()->isLitAt(2); }));
    EXPECT_EQ(lastRequest("remember/cancel")["data"]["itemId"].integerValue(), third->questionId);
}

// A reply nobody hands back lets its callback go uncalled: the favourite's
// pass goes with it, whether the favourite's own answer or the question's
// fetch again was lost, and 收藏 sends again at the next tap.
TEST_F(QXMocksReferenceAnalyzeMediatorTest, AFavouriteWhoseAnswerIsNeverHandedBackLeavesTheButtonWorking) {
    using Proxy = QXMocksReferenceAnalyzeProxy;
    openAndSettle(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    // Refusals go to the error road, and nothing there hands them back.
    WQClient::getInstance()->removeMediator("QXUserRequestErrorCodeMediator");
    const SampleReply refused = SampleReply::withBody(fnd::Dictionary{{"respCode", "2005"}, {"respDesc", "稍后再试"}});
    auto favouritesSent = [&] { return requestCount("remember/add") + requestCount("remember/cancel"); };
    for (const char* lost : {"remember/add", Proxy::kRefreshPath}) {
        SCOPED_TRACE(lost);
        const std::size_t sent = favouritesSent();
        const std::size_t asked = requestCount(lost);
        server().setNextReply(lost, refused);
        tapBar(2);
        ASSERT_TRUE(runUntil([&] { return requestCount(lost) == asked + 1 && networkIdle(); }));
        tapBar(2);
        ASSERT_TRUE(runUntil([&] { return favouritesSent() == sent + 2 && networkIdle(); })) << "the next tap sends";
    }
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, NoteChooserAndErrorReportOpenAsAQuestion) {
    openAndSettle(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    const auto shown = mediator()->questionOnShow();
    ASSERT_TRUE(shown);
    const std::string id = std::to_string(shown->questionId);

    tapBar(1);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    auto note = std::dynamic_pointer_cast<YVNotesViewController>(top());
    EXPECT_EQ(std::make_tuple(note->isCorr, note->type, note->moduleId, note->questionId),
              std::make_tuple(false, std::string("0"), std::string("8"), id));
    navigation()->popViewControllerAnimated(false);

    tapBar(4);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    auto report = std::dynamic_pointer_cast<YVNotesViewController>(top());
    EXPECT_EQ(std::make_tuple(report->isCorr, report->type, report->questionId),
              std::make_tuple(true, std::string("0"), id));
    navigation()->popViewControllerAnimated(false);

    // The switch as the settings write it: the integer 1 alone asks for the folder.
    for (const auto& [stored, chooses] : std::vector<std::pair<fnd::Value, bool>>{
             {fnd::Value("1"), true}, {fnd::Value(1LL), true}, {fnd::Value("YES"), false}, {fnd::Value("2"), false}}) {
        defaults().setObject(stored, "ISEnableChooseCollectField");
        const auto added = requestCount("remember/add");
        tapBar(2);
        driver.step(1);
        auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
        EXPECT_EQ(chooser != nullptr, chooses) << stored.description();
        if (chooser) {
            EXPECT_EQ(std::make_tuple(chooser->typ, chooser->moduleId, chooser->questionId),
                      std::make_tuple(std::string("0"), std::string("8"), id));
            navigation()->popViewControllerAnimated(false);
            driver.step(1);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") > added; }));
        // Filed at once: the next tap would cancel, so it is cancelled here.
        ASSERT_TRUE(runUntil([&] { return screen()->shortCutKeyView()->isLitAt(2) && networkIdle(); }));
        tapBar(2);
        // A tap unlights the key at once; the cancel's reply is what the next tap must see.
        ASSERT_TRUE(runUntil([&] { return !screen()->shortCutKeyView()->isLitAt(2) && networkIdle(); }));
    }
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, APageComesToRestOnlyAfterASwipeOfHalfAPage) {
    openAndSettle(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    ASSERT_EQ(proxy()->mCellIndex, 0);
    auto rests = FacadeRecorder::listening({kMocksAnalyzeCellScrollToNextStepNOtification});
    ASSERT_TRUE(driver.drag({300, 300}, {240, 300}, 20, 0.1));  // slow: no flick
    driver.step(1);
    EXPECT_EQ(screen()->currentPage(), 0);
    EXPECT_TRUE(rests->sent.empty()) << "a short drag springs back";
    ASSERT_TRUE(driver.drag({300, 300}, {20, 300}, 20, 0.1));
    // The page settles on the run loop's clock.
    for (int i = 0; i < 20 && rests->sent.empty(); ++i) driver.step(0.25);
    ASSERT_EQ(rests->sent.size(), 1u);
    EXPECT_EQ(proxy()->mCellIndex, 1);
    EXPECT_EQ(screen()->currentPage(), 1);
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, BackFromTheNoteEditorTheCandidateStaysOnThePage) {
    openAndSettle(kPushToOnlineMockExamAppointQuestionAnalyzeNotification, "5");
    ASSERT_TRUE(runUntil([&] { return screen()->currentPage() == 5; }));
    screen()->scrollToPage(7, false);
    driver.step(1);
    tapBar(1);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    EXPECT_EQ(screen()->currentPage(), 7);
    EXPECT_EQ(proxy()->mCellIndex, 7);
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, TheShareSendsTheTeachersLinkWhenThereIsOne) {
    AnalysedQuestion withTeacher, without;
    without.id = 830002;
    without.headUrl = "";
    server().setNextReply(
        QXMocksReferenceAnalyzeProxy::kAnalysisPath,
        SampleReply::withBody(fnd::Dictionary{
            {"respCode", "000"},
            {"data",
             fnd::Dictionary{{"questionInfoList", fnd::Array{withTeacher.dictionary(), without.dictionary()}}}}}));
    openAndSettle(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification);
    auto recorder = FacadeRecorder::listening({kOnlineMockUMShareNotification});
    tapBar(3);
    screen()->scrollToPage(1, false);
    driver.step(1);
    tapBar(3);
    ASSERT_EQ(recorder->sent.size(), 2u);
    EXPECT_EQ(recorder->sent[0].body["shareURL"].stringValue(), "https://www.example.cn/a/1");
    EXPECT_EQ(recorder->sent[0].body["shareTitle"].stringValue(), "QuorexDurel");
    EXPECT_EQ(recorder->sent[0].body["presentVC"].objectAs<Screen>(), screen());
    EXPECT_TRUE(recorder->sent[1].body["shareURL"].isNil());
}

TEST_F(QXMocksReferenceAnalyzeMediatorTest, PagesShowTheWorkedAnswerWithPicturesLoadedLater) {
    openAndSettle(kPushToOnlineMockExamAppointQuestionAnalyzeNotification,
                  "130");  // a table question: its analysis shows the table
    auto page = std::dynamic_pointer_cast<QXMocksReferenceAnalyzeViewCell>(
        screen()->tableView()->cellForRowAtIndexPath(ui::IndexPath(130, 0)));
    ASSERT_TRUE(page);
    std::vector<std::string> heads;
    for (const auto& row : page->rows())
        if (!row->labelHead.empty()) heads.push_back(row->labelHead);
    EXPECT_EQ(heads, (std::vector<std::string>{"用时  ", "来源  ", "考点  "}));
    // The teacher's figure lies below the stem: the candidate scrolls down to it.
    auto rows = page->tableView();
    rows->layoutIfNeeded();
    rows->setContentOffset({0, std::max(0.0, rows->contentSize().height - rows->bounds().height())});
    rows->layoutIfNeeded();
    // Nothing is read on the UI thread: the rows show the placeholder first.
    const auto waiting = driver.viewsOfClass<QXMocksReferenceAnalyzeViewImageViewCell>();
    ASSERT_FALSE(waiting.empty());
    for (const auto& cell : waiting)
        EXPECT_LE(cell->titleImageView->image() ? cell->titleImageView->image()->size().width : 0, 100);
    driver.step(1);
    // The pictures come through the image loader, after the page is shown.
    std::shared_ptr<QXMocksReferenceAnalyzeViewImageViewCell> picture;
    ASSERT_TRUE(runUntil([&] {
        for (auto& cell : driver.viewsOfClass<QXMocksReferenceAnalyzeViewImageViewCell>())
            if (cell->titleImageView->image() && cell->titleImageView->image()->size().width > 100) picture = cell;
        driver.step(0.1);
        return picture != nullptr;
    }));
    EXPECT_LE(picture->titleImageView->frame().size.width, 270);
    snapshot("table-question");

    // The lesson button names the question's category.
    auto lessons = FacadeRecorder::listening({kMocksAnalyzeEnterIntoDetailVcNotification});
    screen()->showLesson();
    ASSERT_EQ(lessons->sent.size(), 1u);
    EXPECT_EQ(lessons->sent[0].body.integerValue(), page->model->categoryData->id);
    auto lesson = [] {
        return std::dynamic_pointer_cast<QXMocksAnalyzeDetailMediator>(
                   WQClient::getInstance()->retrieveMediator("QXMocksAnalyzeDetailMediator"))
            ->detailScreen();
    };
    ASSERT_TRUE(runUntil([&] { return lesson() && top() == lesson(); }));
    EXPECT_EQ(lesson()->dataModel->categoryId, page->model->categoryData->id);
}

}  // namespace
}  // namespace qd::test
