// The timed test and paper screens against the sample server: what they
// load and show on each page, moving on after a pick, the back alert and
// where it leaves to (and that it asks nothing while a hand-in is out), and
// reading one question again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/ProgressWrites.h"
#include "core/ServerRequest.h"
#include "core/UnsavedProgressNotice.h"
#include "core/YVPlistFileManager.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Json.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"
#include "questions/YVScoreReportPage.h"
#include "questions/pages/YVKaoShiView.h"
#include "questions/records/YVRemember.h"
#include "practice/timed/YVAnswerCardViewController.h"
#include "practice/timed/YVKaoShiDetailViewController.h"
#include "practice/timed/YVSavedProgress.h"
#include "practice/timed/YVXingCeCeShiDetailViewController.h"
#include "practice/trees/YVXingCeCeShiViewController.h"
#include "shell/UnsavedProgressLine.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/UnsavedProgressOnScreen.h"

namespace {

// A subject of the sample server: the first real paper (120 questions in five parts).
constexpr const char* kPaper = "31001";
// The test of the leaf 实词辨析 (five questions) is subject 900000 + 1011.
constexpr const char* kTest = "901011";

class TimedScreenTest : public qd::test::LoginFlowTest {
protected:
    void TearDown() override {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        LoginFlowTest::TearDown();
    }

    template <class Screen>
    std::shared_ptr<Screen> scene(const std::string& identifier) {
        return std::dynamic_pointer_cast<Screen>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier));
    }

    // The test of 实词辨析, pushed and loaded.
    std::shared_ptr<YVXingCeCeShiDetailViewController> openTest() {
        auto test = scene<YVXingCeCeShiDetailViewController>("YVXingCeCeShiDetailViewController");
        EXPECT_TRUE(test);
        if (!test) return nullptr;
        test->setCategoryIds(fnd::Value(fnd::Array{1011LL}));
        test->setModuleId("2");
        test->setQuestionSubjectTitle("实词辨析");
        navigation()->pushViewController(test, false);
        EXPECT_TRUE(runUntil([&] { return !test->data.empty(); }));
        driver.step(1);
        return test;
    }

    std::shared_ptr<YVKaoShiDetailViewController> openPaper(const std::string& subjectId,
                                                            const std::string& title = "真题") {
        auto paper = scene<YVKaoShiDetailViewController>("YVKaoShiDetailViewController");
        EXPECT_TRUE(paper);
        if (!paper) return nullptr;
        paper->setSubjectId(subjectId);
        paper->setModuleId("3");
        paper->setDoTime(7200);
        paper->setQuestionSubjectTitle(title);
        navigation()->pushViewController(paper, false);
        EXPECT_TRUE(runUntil(
            [&] { return !paper->data.empty() || ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error; }));
        return paper;
    }

    // A pick of the option (from 0) on the page shown, as a tap hands it over.
    static void pick(YVTimedDetailViewController& screen, std::size_t option) {
        auto holder = screen.pager()->scrollViewOfPage(screen.currentIndex);
        ASSERT_TRUE(holder);
        for (const auto& view : holder->subviews())
            if (auto page = std::dynamic_pointer_cast<YVKaoShiView>(view))
                return page->optionRows().at(option)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        FAIL() << "no question page on show";
    }

    std::string statusSays() const { return qd::test::unsavedStatusSays(driver); }
    std::string lineSays() const { return qd::test::unsavedLineSays(driver); }
    // Where the pages begin, and where the line ends, in the screen's view.
    static double pagesTop(const YVTimedDetailViewController& screen) { return screen.table()->frame().minY(); }
    static double lineBottom(const YVTimedDetailViewController& screen) { return screen.unsavedLine()->frame().maxY(); }

    // Leaves a PNG to look at when QD_RENDER_SNAPSHOTS names a folder.
    void snapshot(const std::string& name) {
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_F(TimedScreenTest, ATestNumbersItsPagesFromOneAndCountsDownFrom900) {
    auto test = openTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->subjectId, kTest);
    ASSERT_EQ(test->data.size(), 5u);
    for (long row = 0; row < 5; ++row) {
        EXPECT_EQ(test->pageNumber(row), row + 1);
        EXPECT_EQ(test->pageCaption(row), "");
    }
    EXPECT_TRUE(driver.find([](const ui::View& view) { return view.accessibilityIdentifier == "timedPage1"; }));
    const int left = test->daoshu();
    EXPECT_LT(left, 900);
    EXPECT_GT(left, 890);
    driver.step(1);
    EXPECT_EQ(test->daoshu(), left - 1);
    EXPECT_EQ(test->daojishuLabel.lock()->text(), YVTimedCountdown::labelText(left - 1));
    EXPECT_TRUE(YVSavedProgress(kTest).startTime()) << "no saved answers: the start of the attempt is kept";
    EXPECT_TRUE(ui::Application::sharedApplication()->idleTimerDisabled);
    snapshot("timed-test-first");
}

TEST_F(TimedScreenTest, APaperPageShowsItsNumberInThePaperAndThePartHoldingIt) {
    auto paper = openPaper(kPaper);
    ASSERT_TRUE(paper);
    ASSERT_EQ(paper->data.size(), 120u);
    ASSERT_EQ(paper->cateGoryArray.count(), 5u);
    const fnd::Value& second = paper->cateGoryArray.at(1);
    const long begin = static_cast<long>(second["beginNo"].integerValue());
    EXPECT_EQ(paper->pageNumber(begin - 1), begin) << "the first question of the second part";
    EXPECT_EQ(paper->pageCaption(begin - 1), "第二部分 " + second["categoryName"].stringValue());
    EXPECT_EQ(paper->pageCaption(begin - 2).rfind("第一部分 ", 0), 0u);
    EXPECT_GT(paper->daoshu(), 7190) << "from the paper's own time";
    // Numbers outside every part have no caption, and no record no number.
    paper->cateGoryArray = fnd::Value(fnd::Array{
        fnd::Dictionary{{"beginNo", 1LL}, {"endNo", 10LL}, {"partName", "第一部分"}, {"categoryName", "常识"}}});
    EXPECT_EQ(paper->pageCaption(10), "");
    // A part that leaves its names out has no caption to speak of, never "(null) (null)".
    paper->cateGoryArray = fnd::Value(fnd::Array{fnd::Dictionary{{"beginNo", 1LL}, {"endNo", 10LL}}});
    EXPECT_EQ(paper->pageCaption(0), " ");
    EXPECT_EQ(paper->pageNumber(500), 0);
    snapshot("timed-paper-first");
}

// The back arrow lies on the window over the bar: a title as long as a
// paper's name must start after it, not under it.
TEST_F(TimedScreenTest, ALongTitleStartsAfterTheBackArrow) {
    const std::string title = "2014年国家公务员录用考试《行政职业能力测验》真题（地市级）";
    auto paper = openPaper(kPaper, title);
    ASSERT_TRUE(paper);
    driver.step(1);
    auto back = std::dynamic_pointer_cast<ui::Button>(
        driver.find([](const ui::View& v) { return v.accessibilityIdentifier == "timedBack"; }));
    auto label = std::dynamic_pointer_cast<ui::Label>(driver.find([&](const ui::View& v) {
        auto shown = dynamic_cast<const ui::Label*>(&v);
        return shown && shown->text() == title;
    }));
    ASSERT_TRUE(back && back->imageView() && label);
    const ui::ViewPtr none;
    const ui::Rect arrow = back->imageView()->convertRectToView(back->imageView()->bounds(), none);
    const ui::Rect shown = label->convertRectToView(label->bounds(), none);
    EXPECT_GT(arrow.width(), 0);
    EXPECT_GE(shown.minX(), arrow.maxX()) << "the title starts under the arrow";
    snapshot("timed-paper-long-title");
}

TEST_F(TimedScreenTest, AnUnknownPaperShowsTheServersRefusalAndStartsNoClock) {
    auto paper = openPaper("99999999");
    ASSERT_TRUE(paper);
    EXPECT_TRUE(paper->data.empty());
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error);
    EXPECT_EQ(paper->daoshu(), 0);
    EXPECT_FALSE(paper->countdown());
    paper->next();
    paper->scrollViewToRow(3);
    paper->requestData();
    EXPECT_EQ(paper->currentIndex, 0) << "nothing to move to";
}

TEST_F(TimedScreenTest, NextMovesOnThenOpensTheCardAndDoesNothingWhilePaused) {
    auto test = openTest();
    ASSERT_TRUE(test);
    test->next();
    driver.step(1);
    EXPECT_EQ(test->currentIndex, 1);
    EXPECT_EQ(test->pager()->currentPage(), 1);

    test->setIsPause(true);
    test->next();
    driver.step(1);
    EXPECT_EQ(test->currentIndex, 1) << "paused";
    test->setIsPause(false);

    test->scrollViewToRow(40);
    EXPECT_EQ(test->currentIndex, 4) << "held at the last question";
    test->next();
    driver.step(1);
    auto card = test->presentedViewController();
    ASSERT_TRUE(card) << "after the last question the answer card";
    EXPECT_EQ(card->className(), "QXUNavigationController");
}

TEST_F(TimedScreenTest, NextWithoutANetworkSaysSoAndStopsTheClock) {
    auto test = openTest();
    ASSERT_TRUE(test);
    net::ReachabilityManager::sharedManager()->startMonitoring();
    net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    test->next();
    driver.step(1);
    EXPECT_TRUE(driver.hasAlert());
    EXPECT_EQ(test->currentIndex, 0);
    const int left = test->daoshu();
    driver.step(5);
    EXPECT_EQ(test->daoshu(), left) << "the clock stands still";
    ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
    driver.step(2);
    EXPECT_EQ(test->daoshu(), left - 2) << "and goes on once the candidate has read it";
}

struct BackCase {
    const char* name;
    bool treeBelow;
};

class TimedBackTest : public TimedScreenTest, public ::testing::WithParamInterface<BackCase> {};

// Confirming the back alert drops the saved progress and returns to the
// test tree, skipping what lies between; with no tree below, one screen back.
TEST_P(TimedBackTest, ConfirmingTheBackAlertDropsTheAttemptAndLeaves) {
    std::shared_ptr<ui::ViewController> below;
    if (GetParam().treeBelow) {
        below = scene<YVXingCeCeShiViewController>("YVXingCeCeShiViewController");
        navigation()->pushViewController(below, false);
    }
    auto between = std::make_shared<ui::ViewController>();
    navigation()->pushViewController(between, false);
    driver.step(1);
    auto test = openTest();
    ASSERT_TRUE(test);
    ASSERT_TRUE(test->backBtn);
    ASSERT_TRUE(driver.tap(test->backBtn));
    driver.step(1);
    const int left = test->daoshu();
    driver.step(3);
    EXPECT_EQ(test->daoshu(), left) << "the clock stops while asking";
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    driver.step(1);
    EXPECT_EQ(top(), GetParam().treeBelow ? below : between);
    EXPECT_FALSE(YVSavedProgress(kTest).startTime());
    EXPECT_FALSE(ui::Application::sharedApplication()->idleTimerDisabled);
    EXPECT_FALSE(test->backBtn) << "the back button left the window with the screen";
}

INSTANTIATE_TEST_SUITE_P(Stacks, TimedBackTest,
                         ::testing::Values(BackCase{"treeBelow", true}, BackCase{"noTreeBelow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a failed hand-in asks before it starts the clock again.
TEST_F(TimedScreenTest, TheClockMayRunOnlyWhileTheScreenIsShownAndTheApplicationInFront) {
    auto test = openTest();
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->countdownMayRun());
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    EXPECT_FALSE(test->countdownMayRun()) << "covered by another screen";
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    EXPECT_TRUE(test->countdownMayRun());
    auto app = ui::Application::sharedApplication();
    app->enterBackground();
    EXPECT_FALSE(test->countdownMayRun()) << "in the background";
    app->enterForeground();
    EXPECT_TRUE(test->countdownMayRun());
}

TEST_F(TimedScreenTest, CancellingTheBackAlertGoesOnWithTheClock) {
    auto test = openTest();
    ASSERT_TRUE(test);
    test->back();
    driver.step(1);
    const int left = test->daoshu();
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.step(3);
    EXPECT_EQ(test->daoshu(), left - 3);
    EXPECT_EQ(top(), test);
}

// The back button throws the attempt away, which a hand-in on its way may
// yet need: while one is out it asks nothing, and an exit question left
// open (the clock ran out under it) goes as the hand-in goes out. Once the
// hand-in has answered the back asks again.
TEST_F(TimedScreenTest, TheBackAsksNothingWhileAHandInIsOut) {
    auto test = openTest();
    ASSERT_TRUE(test);
    pick(*test, 1);
    driver.step(1);
    qd::test::holdNextReplies(server(), "do/testing", {qd::test::SampleReply::htmlPage(503, "<html>busy</html>")});
    test->back();
    ASSERT_TRUE(driver.hasAlert());
    test->handIn()->jiaojuan();
    EXPECT_FALSE(driver.hasAlert()) << "the exit question went with the hand-in";
    test->back();
    EXPECT_FALSE(driver.hasAlert()) << "no exit question while the hand-in is out";

    ASSERT_EQ(qd::test::releaseHeld(server(), "do/testing"), 1);
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    ASSERT_TRUE(driver.tapAlertButton("我知道了"));
    test->back();
    EXPECT_TRUE(driver.hasAlert()) << "the hand-in failed: the back asks again";
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    EXPECT_EQ(top(), test);
}

// A paper's hand-in belongs to its attempt, not its screen: left (by the
// back key) while the hand-in is out, the paper opened again says that it
// is being handed in and leaves, with nothing offered back nor handed in;
// the failure that then comes shows no alert over the list but says in
// passing that the answers are kept, and the next opening offers them back.
TEST_F(TimedScreenTest, APaperOpenedAgainWhileItsHandInIsOutLeavesAndAFailureAfterLeavingIsSaidInPassing) {
    const std::size_t below = navigation()->viewControllers().size();
    auto paper = openPaper(kPaper);
    ASSERT_TRUE(paper && !paper->data.empty());
    driver.step(1);
    pick(*paper, 1);
    driver.step(1);
    qd::test::holdNextReplies(server(), "do/exam", {qd::test::SampleReply::htmlPage(503, "<html>busy</html>")});
    paper->handIn()->jiaojuan();
    ASSERT_TRUE(serverReaches([&] { return server().requests("do/exam").count() == 1; }));
    navigation()->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_TRUE(YVSavedProgress(kPaper).hasAnswers()) << "the back key keeps the attempt";

    auto again = openPaper(kPaper);
    ASSERT_TRUE(again);
    ASSERT_TRUE(runUntil([&] { return navigation()->viewControllers().size() == below; })) << "it leaves";
    EXPECT_TRUE(driver.viewWithText(YVTimedHandIn::kOnItsWay));
    EXPECT_FALSE(driver.hasAlert()) << "nothing offered back";
    EXPECT_FALSE(again->handIn()) << "nothing to hand in";

    ASSERT_EQ(qd::test::releaseHeld(server(), "do/exam"), 1);
    ASSERT_TRUE(waitFor([&] { return driver.viewWithText(YVTimedHandIn::kFailedAfterLeaving) != nullptr; }));
    EXPECT_FALSE(driver.hasAlert()) << "no failure alert over another screen";
    EXPECT_EQ(server().requests("do/exam").count(), 1u);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_TRUE(YVSavedProgress(kPaper).hasAnswers());

    auto third = openPaper(kPaper);
    ASSERT_TRUE(third);
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    EXPECT_TRUE(driver.viewWithText("自动保存")) << "offered back once the hand-in has answered";
    ASSERT_TRUE(driver.tapAlertButton("放弃"));
}

// A paper starts its clock again from the back alert's "取消" even when the
// candidate had paused it, and the pause is over: the page on screen then
// takes picks again, as it does after the pause button's resume.
TEST_F(TimedScreenTest, APaperGoingOnFromAPauseByTheBackAlertTakesPicksAgain) {
    auto paper = openPaper(kPaper);
    ASSERT_TRUE(paper);
    ASSERT_FALSE(paper->data.empty());
    driver.step(1);
    // The pause button: the clock stops and the page is built again.
    paper->setIsPause(true);
    paper->reloadCurrentPage();
    driver.step(1);
    paper->back();
    driver.step(1);
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.step(2);
    ASSERT_FALSE(paper->isPause()) << "starting a paper's clock ends the pause";
    ASSERT_TRUE(paper->countdown()->isRunning());
    auto holder = paper->pager()->scrollViewOfPage(paper->currentIndex);
    ASSERT_TRUE(holder);
    std::shared_ptr<YVKaoShiView> page;
    for (const auto& view : holder->subviews())
        if (auto timed = std::dynamic_pointer_cast<YVKaoShiView>(view)) page = timed;
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->optionRows().empty());
    for (const auto& row : page->optionRows())
        EXPECT_TRUE(row->userInteractionEnabled) << "the clock runs: the options take picks";
}

// Only the answer cards' segues hand a card the attempt's questions and subject.
TEST_F(TimedScreenTest, OnlyTheAnswerCardSeguesHandTheCardTheQuestions) {
    auto test = openTest();
    ASSERT_TRUE(test);
    for (const char* identifier : {"ceshi_datika", "datika", "other", ""}) {
        SCOPED_TRACE(identifier);
        auto card = scene<YVAnswerCardViewController>("YVDaTiKa_ceshiViewController");
        ASSERT_TRUE(card);
        auto holder = ui::NavigationController::withRootViewController(card);
        test->prepareForSegue(std::make_shared<ui::StoryboardSegue>(identifier, test, holder, ui::SegueKind::Modal),
                              nullptr);
        const bool cardSegue = std::string(identifier) == "ceshi_datika" || std::string(identifier) == "datika";
        EXPECT_EQ(card->data.size(), cardSegue ? test->data.size() : 0u);
        EXPECT_EQ(card->subjectId, cardSegue ? fnd::Value(kTest) : fnd::Value());
    }
}

// A disk that takes no more during a test (a real write past the file-size
// limit): the first pick is said at once, in passing, the next is not said
// again while the writes fail, and the hand-in holds both picks, which the
// store keeps in memory.
TEST_F(TimedScreenTest, PicksTheDiskDoesNotTakeAreSaidOnceAndGoWithTheHandIn) {
    logIn();
    auto test = openTest();
    ASSERT_TRUE(test);
    auto saysIt = [&] { return statusSays() == UnsavedProgressNotice::kText; };
    {
        qd::test::FileSizeCap full(0);
        ASSERT_FALSE(saysIt());
        pick(*test, 1);
        EXPECT_TRUE(saysIt()) << "said as the pick is handled";
        EXPECT_FALSE(driver.hasAlert()) << "nothing to tap: the test goes on under it";
        EXPECT_FALSE(ProgressWrites::saved(YVPlistFileManager::kKaoshiPlist));
        driver.step(UnsavedProgressNotice::kSeconds + 0.5);
        ASSERT_FALSE(saysIt()) << "it passes by itself";
        ASSERT_EQ(test->currentIndex, 1) << "a single choice moves on";
        pick(*test, 1);
        driver.step(0.5);
        EXPECT_FALSE(saysIt()) << "once while the writes fail";
        snapshot("timed-test-unsaved");

        test->readyJiaojuan();
        driver.step(1);
        ASSERT_TRUE(driver.tapAlertButton("确定")) << "three questions open";
        ASSERT_TRUE(runUntil([&] { return requestCount("do/testing") == 1; }));
    }
    fnd::Value sent = server().requests("do/testing").at(0)["data"];
    ASSERT_EQ(sent["doQuestionDetails"].count(), 2u) << fnd::json::write(sent).value_or("");
    for (std::size_t i = 0; i < 2; ++i) {
        const fnd::Value& entry = sent["doQuestionDetails"].at(i);
        EXPECT_EQ(entry["questionId"].integerValue(), test->data[i]->questionId.integerValue());
        EXPECT_EQ(entry["userChoice"].stringValue(), "1");
    }
}

// While the test's progress is not being saved, a line under the
// navigation bar says so, from the first write that fails (a pick, or the
// clock's saving of the time left) past the passing status and through the
// picks and ticks after it, with the pages moved below it; the first write
// that commits once there is room takes it away. A healthy disk: no line,
// the pages at the top.
TEST_F(TimedScreenTest, ALineSaysTheAnswersAreNotSavedUntilAWriteCommits) {
    logIn();
    auto test = openTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(lineSays(), "");
    EXPECT_EQ(pagesTop(*test), 0);
    const struct {
        const char* name;
        std::function<void()> fail;
    } firstFailures[] = {
        {"a pick", [&] { pick(*test, 1); }},
        {"the time left", [&] { driver.step(YVTimeLeftSaving::kEvery); }},
    };
    for (const auto& first : firstFailures) {
        SCOPED_TRACE(first.name);
        {
            qd::test::FileSizeCap full(0);
            first.fail();
            driver.step(0.3);
            EXPECT_EQ(lineSays(), UnsavedProgressNotice::kText) << "shown as the write fails";
            driver.step(UnsavedProgressNotice::kSeconds + 0.5);
            EXPECT_EQ(statusSays(), "") << "the status passes";
            EXPECT_EQ(lineSays(), UnsavedProgressNotice::kText) << "the line stays";
            EXPECT_EQ(pagesTop(*test), lineBottom(*test)) << "the pages stand below the line";
            pick(*test, 1);
            driver.step(YVTimeLeftSaving::kEvery);
            EXPECT_EQ(lineSays(), UnsavedProgressNotice::kText) << "through the picks and ticks after it";
            EXPECT_FALSE(ProgressWrites::saved(YVPlistFileManager::kKaoshiPlist));
        }
        snapshot(std::string("timed-test-unsaved-line-") + (first.name[0] == 'a' ? "pick" : "time"));
        // Room again: the next pick commits, and with it what waited.
        pick(*test, 1);
        driver.step(0.3);
        EXPECT_TRUE(ProgressWrites::saved(YVPlistFileManager::kKaoshiPlist));
        EXPECT_EQ(lineSays(), "");
        EXPECT_EQ(pagesTop(*test), 0) << "the pages take the top back";
        driver.step(UnsavedProgressNotice::kSeconds + 0.5);
    }
    EXPECT_EQ(test->currentIndex, 4) << "each pick moved on";
}

// The line says why, as the status does: room, or the folder that may not
// be written (the store opened again while it cannot be, as at a start).
TEST_F(TimedScreenTest, TheLineSaysWhyTheAnswersAreNotSaved) {
    logIn();
    auto test = openTest();
    ASSERT_TRUE(test);
    const auto preferences = fnd::UserDefaults::standard().file().parent_path();
    const struct {
        fnd::WriteRefusal why;
        std::string said;
    } cases[] = {
        {fnd::WriteRefusal::NoRoom, UnsavedProgressNotice::kText},
        {fnd::WriteRefusal::NotWritable, UnsavedProgressNotice::kNotWritableText + preferences.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fnd::describe(c.why));
        fnd::UserDefaults::resetStandard();
        qd::test::CannotBeWritten fault(c.why, preferences);
        if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        pick(*test, 1);
        driver.step(UnsavedProgressNotice::kSeconds + 0.5);
        EXPECT_EQ(statusSays(), "");
        EXPECT_EQ(lineSays(), c.said);
        EXPECT_EQ(pagesTop(*test), lineBottom(*test)) << "a long folder takes more lines, never the page's";
        // A full disk takes no picture either: only the folder's line is left to look at.
        if (c.why == fnd::WriteRefusal::NotWritable) snapshot("timed-test-unsaved-line-folder");
    }
}

// Answers kept in memory reach the file as soon as there is room while the
// test is in the background, its clock paused and nothing of it writing:
// by the held stores' second there, or at once as the application comes
// back. The line goes then, and so does the status of the pick that could
// not be kept, within its two seconds.
TEST_F(TimedScreenTest, AnswersHeldInMemoryAreWrittenOnceThereIsRoomWithTheTestInTheBackground) {
    logIn();
    auto test = openTest();
    ASSERT_TRUE(test);
    auto app = ui::Application::sharedApplication();
    const struct {
        const char* name;
        std::function<void()> roomMade;
    } cases[] = {
        {"in the background", [&] { driver.step(fnd::heldstores::kRetrySeconds); }},
        {"coming back", [&] { app->enterForeground(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            qd::test::FileSizeCap full(0);
            pick(*test, 1);
            driver.step(0.3);
            ASSERT_EQ(statusSays(), UnsavedProgressNotice::kText);
            app->enterBackground();
            ASSERT_FALSE(test->countdownMayRun());
        }
        EXPECT_FALSE(ProgressWrites::saved(YVPlistFileManager::kKaoshiPlist));
        c.roomMade();
        EXPECT_TRUE(ProgressWrites::saved(YVPlistFileManager::kKaoshiPlist));
        driver.step(0);
        EXPECT_EQ(lineSays(), "") << "the line goes as the answers are written";
        EXPECT_EQ(pagesTop(*test), 0);
        EXPECT_EQ(statusSays(), "") << "and the status with it";
        app->enterForeground();
        driver.step(UnsavedProgressNotice::kSeconds);
    }
    EXPECT_EQ(test->currentIndex, 2) << "each pick moved on";
}

// The page on screen, built open to picks or closed to them.
bool pageTakesPicks(YVTimedDetailViewController& screen) {
    auto holder = screen.pager()->scrollViewOfPage(screen.currentIndex);
    if (!holder) return false;
    for (const auto& view : holder->subviews())
        if (auto page = std::dynamic_pointer_cast<YVKaoShiView>(view))
            return !page->optionRows().empty() && page->optionRows().front()->userInteractionEnabled;
    return false;
}

// A hand-in whose answer was dropped because the login session ended (the
// screen kept under the login that 重新登录 opens, or left by the back key)
// is no failure to speak of: the server may have taken it. "交卷中..." ends
// without a word, the attempt stays kept and is not handed in, nothing
// goes again by itself, and the pages take picks again with the clock
// going on. A hand-in the candidate then asks for of a sitting the server
// took is answered "您已交卷", which ends the attempt.
TEST_F(TimedScreenTest, AHandInDroppedWithItsSessionEndsItsWaitAndKeepsTheAttempt) {
    using qd::test::SampleReply;
    const struct {
        const char* name;
        bool paper;
        bool leftByTheBackKey;
    } rows[] = {
        {"a test kept under the login", false, false},
        {"a paper kept under the login", true, false},
        {"a paper left by the back key", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        std::shared_ptr<YVTimedDetailViewController> screen;
        if (row.paper) screen = openPaper(kPaper);
        else screen = openTest();
        ASSERT_TRUE(screen && !screen->data.empty());
        const std::string subject = screen->subjectId;
        const std::string path = row.paper ? "do/exam" : "do/testing";
        const std::size_t handedIn = requestCount(path);
        pick(*screen, 1);
        driver.step(1);
        qd::test::holdNextReplies(server(), path, {SampleReply::slow(0)});
        screen->handIn()->jiaojuan();
        ASSERT_TRUE(serverReaches([&] { return requestCount(path) == handedIn + 1; }));
        ASSERT_EQ(ui::StatusHUD::currentStatus(), "交卷中...");
        if (row.leftByTheBackKey) {
            navigation()->popViewControllerAnimated(false);
            driver.settle();
        } else {
            pushLoginScreen();
        }
        logIn();
        ASSERT_EQ(qd::test::releaseHeld(server(), path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);

        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_FALSE(driver.viewWithText(YVTimedHandIn::kFailedAfterLeaving));
        EXPECT_FALSE(std::dynamic_pointer_cast<YVScoreReportPage>(top())) << "no report without the reply";
        EXPECT_FALSE(YVTimedHandIn::isOnItsWay(subject));
        EXPECT_FALSE(screen->isJiaojuan());
        EXPECT_TRUE(YVSavedProgress(subject).hasAnswers()) << "kept as after a reply that never came";
        EXPECT_EQ(requestCount(path), handedIn + 1) << "nothing goes again by itself";
        if (row.leftByTheBackKey) {
            YVSavedProgress(subject).clear();
            continue;
        }
        EXPECT_EQ(screen->countdown()->handIn(), YVTimedCountdown::HandIn::None);
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
        ASSERT_EQ(top(), screen);
        EXPECT_TRUE(pageTakesPicks(*screen)) << "the pages were left closed to picks";
        const int left = screen->daoshu();
        driver.step(2);
        EXPECT_LT(screen->daoshu(), left) << "the clock was left standing";

        // The candidate hands in again; the server has the sitting already.
        screen->handIn()->jiaojuan();
        ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
        EXPECT_TRUE(driver.viewWithText(YVTimedHandIn::kHandedInMessage));
        EXPECT_FALSE(YVSavedProgress(subject).hasAnswers());
        ASSERT_TRUE(driver.tapAlertButton("我知道了"));
        driver.settle();
        EXPECT_NE(top(), screen);
    }
}

// The questions' reading of a timed screen kept under the login that 重新登录
// opens was dropped with its session: its "加载中..." ends without a word and
// no attempt begins; shown under the next login, the screen asks for its
// questions again and the attempt begins.
TEST_F(TimedScreenTest, QuestionsDroppedWithTheSessionAreAskedForAgainUnderTheNextLogin) {
    using qd::test::SampleReply;
    const struct {
        const char* name;
        const char* scene;
        const char* path;
    } rows[] = {
        {"a test", "YVXingCeCeShiDetailViewController", "question/testing"},
        {"a paper's questions after its parts", "YVKaoShiDetailViewController", "question/exam"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        const std::size_t asked = requestCount(row.path);
        qd::test::holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        auto screen = scene<YVTimedDetailViewController>(row.scene);
        ASSERT_TRUE(screen);
        if (auto paper = std::dynamic_pointer_cast<YVKaoShiDetailViewController>(screen)) {
            paper->setSubjectId(kPaper);
            paper->setDoTime(7200);
        } else if (auto test = std::dynamic_pointer_cast<YVXingCeCeShiDetailViewController>(screen)) {
            test->setCategoryIds(fnd::Value(fnd::Array{1011LL}));
        }
        navigation()->pushViewController(screen, false);
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));
        pushLoginScreen();
        logIn();
        ASSERT_EQ(qd::test::releaseHeld(server(), row.path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_TRUE(screen->data.empty());
        EXPECT_FALSE(screen->countdown()) << "no attempt without questions";

        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil([&] { return !screen->data.empty(); })) << "not asked again under the next login";
        EXPECT_EQ(requestCount(row.path), asked + 2);
        EXPECT_TRUE(screen->countdown());
        YVSavedProgress(screen->subjectId).clear();
        navigation()->popViewControllerAnimated(false);
        driver.settle();
    }
}

// A paper asks again under the next login while its reading of the last
// session is still out: that reading, dropped when it lands, leaves the
// newer reading's "加载中..." up until the newer one has answered.
TEST_F(TimedScreenTest, AReadingDroppedWithItsSessionLeavesTheNewerReadingsWait) {
    using qd::test::SampleReply;
    logIn();
    qd::test::holdNextReplies(server(), "question/exam", {SampleReply::slow(0)});
    auto paper = scene<YVKaoShiDetailViewController>("YVKaoShiDetailViewController");
    ASSERT_TRUE(paper);
    paper->setSubjectId(kPaper);
    paper->setDoTime(7200);
    navigation()->pushViewController(paper, false);
    ASSERT_TRUE(serverReaches([&] { return requestCount("question/exam") == 1; }));
    pushLoginScreen();
    logIn();
    qd::test::holdNextReplies(server(), "subject/part", {SampleReply::slow(0)});
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(serverReaches([&] { return requestCount("subject/part") == 2; }));
    driver.step(0.5);
    ASSERT_EQ(ui::StatusHUD::currentStatus(), "加载中...");

    ASSERT_EQ(qd::test::releaseHeld(server(), "question/exam"), 1);
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; })) << "the dropped reading never answered";
    drainMainQueue();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...") << "the newer reading's wait was taken down";

    ASSERT_EQ(qd::test::releaseHeld(server(), "subject/part"), 1);
    ASSERT_TRUE(runUntil([&] { return !paper->data.empty(); }));
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    YVSavedProgress(kPaper).clear();
}

TEST_F(TimedScreenTest, ReadingOneQuestionAgainTakesOverOnlyAHeldQuestion) {
    auto test = openTest();
    ASSERT_TRUE(test);
    const auto first = test->data.front();
    const auto before = test->data;
    test->loadOneQuestion("424242");  // no question of this test
    driver.step(1);
    ASSERT_TRUE(runUntil([&] { return server().requests("question/getOne").count() == 1; }));
    driver.step(1);
    EXPECT_EQ(test->data, before);
    test->loadOneQuestion(first->questionId.stringValue());
    ASSERT_TRUE(runUntil([&] { return server().requests("question/getOne").count() == 2; }));
    driver.step(1);
    EXPECT_EQ(test->data.front(), first) << "the same record, at the same place";
}

}  // namespace
