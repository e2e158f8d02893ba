// The button bars of the real question screens against the sample server:
// what each screen's bar reads and where it lies, what the screen's own
// buttons do (answer card, pause, hand-in, "more" panel, progress), that the
// actions' buttons reach the actions, and the screens' clock rule when the
// actions' offline alert or share picker ends.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "practice/timed/YVSavedProgress.h"
#include "records/YVNotesViewController.h"
#include "tests/practice/timed/TimedClockFixture.h"
#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

class QuestionScreenBarsTest : public qd::test::ToolbarTest {
protected:
    // A bar's buttons lie side by side from the left (or stacked from the
    // top), each 64 × 50 with its artwork.
    static void expectTiled(const YVButtonBar& bar, const std::vector<std::string>& keys, bool stacked) {
        // `at` is where the next button starts. Each key moves it 64 along a row or 50 down a
        // stack. So the third key expects {128, 0, 64, 50} in a row and {0, 100, 64, 50} in a
        // stack.
        double at = 0;
        for (const auto& key : keys) {
            // Names the key in every failure below, so a wrong frame points at its button.
            SCOPED_TRACE(key);
            auto button = bar.buttonFor(key);
            // A missing button ends only this helper, not the test, because the checks after it
            // would dereference null.
            ASSERT_TRUE(button);
            const ui::Rect expected = stacked ? ui::Rect{0, at, 64, 50} : ui::Rect{at, 0, 64, 50};
            EXPECT_EQ(button->frame(), expected);
            ASSERT_TRUE(bar.iconFor(key));
            EXPECT_TRUE(bar.iconFor(key)->image()) << "artwork missing";
            // Only the origins of the icon and caption must fall inside the button. Their far
            // edges are not checked.
            EXPECT_TRUE(button->frame().contains(bar.iconFor(key)->frame().origin));
            EXPECT_TRUE(button->frame().contains(bar.captionFor(key)->frame().origin));
            at += stacked ? 50 : 64;
        }
    }

    static void expectAlongTheBottom(ui::ViewController& screen, const YVButtonBar& bar) {
        const ui::Rect bounds = screen.view()->bounds();
        // The bar spans the full width, is 50 high, and sits flush with the bottom edge. For 320 ×
        // 480 bounds that is {0, 430, 320, 50}.
        EXPECT_EQ(bar.frame(), (ui::Rect{0, bounds.size.height - 50, bounds.size.width, 50}));
        EXPECT_FALSE(bar.isHidden());
    }
};

TEST_F(QuestionScreenBarsTest, ThePracticeBarsReadAsTheirScreensNeedThem) {
    auto practice = openPractice();
    // The practice bar has five buttons in this order. The wrong-question book below drops 进度 and
    // puts 删除 first.
    EXPECT_EQ(practice->toolbar()->captions(), (std::vector<std::string>{"笔记", "收藏", "进度", "分享", "纠错"}));
    expectAlongTheBottom(*practice, *practice->toolbar());
    expectTiled(*practice->toolbar(), {"note", "favourite", "progress", "share", "report"}, false);
    // Back to the root, so the next openPractice pushes onto a clean stack.
    navigation->popToRootViewControllerAnimated(false);

    answerWrongly(2);
    auto wrongBook = openPractice(true, 2);
    EXPECT_EQ(wrongBook->toolbar()->captions(), (std::vector<std::string>{"删除", "笔记", "收藏", "分享", "纠错"}))
        << "no progress panel over the wrong-question book";
    expectTiled(*wrongBook->toolbar(), {"delete", "note", "favourite", "share", "report"}, false);
}

TEST_F(QuestionScreenBarsTest, TheTimedBarsReadAlikeWithTheirMorePanelAboveTheRightEnd) {
    // Both timed kinds, the test and the paper, must show the same bar and panel.
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "test");
        auto screen = openTimed(paper);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->toolbar()->captions(), (std::vector<std::string>{"答题卡", "暂停", "交卷", "笔记", "更多"}));
        expectAlongTheBottom(*screen, *screen->toolbar());
        expectTiled(*screen->toolbar(), {"card", "pause", "handIn", "note", "more"}, false);
        EXPECT_EQ(screen->morePanel()->captions(), (std::vector<std::string>{"收藏", "分享", "纠错"}));
        // The panel's buttons stack from the top rather than lying side by side.
        expectTiled(*screen->morePanel(), {"favourite", "share", "report"}, true);
        // The panel starts closed; only 更多 opens it.
        EXPECT_TRUE(screen->moreView()->isHidden());
        // Above the bar's right end, in the screen's coordinates.
        const ui::Rect panel = screen->morePanel()->convertRectToView(screen->morePanel()->bounds(), screen->view());
        const ui::Rect bar = screen->toolbar()->frame();
        EXPECT_EQ(panel.origin.x + panel.size.width, bar.origin.x + bar.size.width);
        EXPECT_EQ(panel.origin.y + panel.size.height, bar.origin.y);
        navigation->popToRootViewControllerAnimated(false);
        // One step after the pop before the next kind is opened.
        driver.step(1);
    }
}

// 更多 opens the panel and closes it again; a tap beside the panel closes it;
// a tap on one of its buttons neither opens nor closes it.
TEST_F(QuestionScreenBarsTest, TheMorePanelClosesByItsButtonOrATapBesideIt) {
    auto paper = openPaper();
    ASSERT_TRUE(paper);
    const auto& more = paper->moreView();
    // The first tap on 更多 shows the panel and the second hides it, so the button toggles.
    ASSERT_TRUE(driver.tap(paper->toolbar()->buttonFor("more")));
    EXPECT_FALSE(more->isHidden());
    ASSERT_TRUE(driver.tap(paper->toolbar()->buttonFor("more")));
    EXPECT_TRUE(more->isHidden());

    ASSERT_TRUE(driver.tap(paper->toolbar()->buttonFor("more")));
    // This point lies toward the left, away from the panel at the bar's right end.
    ASSERT_TRUE(driver.tapPoint({60, 200}));
    EXPECT_TRUE(more->isHidden()) << "a tap beside the panel closes it";

    ASSERT_TRUE(driver.tap(paper->toolbar()->buttonFor("more")));
    // The report button's screen is expected to be a YVNotesViewController. The panel's visibility
    // must not change.
    ASSERT_TRUE(driver.tap(paper->morePanel()->buttonFor("report")));
    driver.step(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<YVNotesViewController>(top())) << "the panel's button acts";
    EXPECT_FALSE(more->isHidden()) << "and leaves the panel as it was";
}

TEST_F(QuestionScreenBarsTest, TheTimedScreensOwnButtonsOpenTheCardPauseAndAskBeforeHandingIn) {
    auto test = openTimedTest();
    ASSERT_TRUE(test);
    ASSERT_TRUE(driver.tap(test->toolbar()->buttonFor("card")));
    driver.step(1);
    // The answer card comes up as a presented controller. It is dismissed without animation so the
    // hand-in tap below reaches the test screen itself.
    ASSERT_TRUE(test->presentedViewController()) << "the answer card";
    test->dismissViewControllerAnimated(false, nullptr);
    driver.step(1);

    ASSERT_TRUE(driver.tap(test->toolbar()->buttonFor("handIn")));
    driver.step(1);
    // With no answer picked, handing in stops at an alert with this text instead of handing in.
    EXPECT_TRUE(driver.hasAlert()) << "nothing answered: the hand-in asks first";
    EXPECT_TRUE(driver.viewWithText("QuorexDurel不喜欢交白卷的同学喔！"));
}

TEST_F(QuestionScreenBarsTest, TwoTapsOnPauseStopAndRestartTheClockWithPictureCaptionAndEvents) {
    struct Step {
        bool paper;
        const char* stopEvent;
        const char* restartEvent;
    };
    // Each kind reports its own event ids for stop and restart. The analytics record is reset so
    // only this pass's events are counted.
    for (const Step& step : {Step{false, "test_stop", "test_restart"}, Step{true, "Exam_stop", "Exam_restart"}}) {
        services::AnalyticsService::shared().reset();
        auto screen = openTimed(step.paper);
        ASSERT_TRUE(screen);
        auto pause = screen->toolbar()->buttonFor("pause");
        auto icon = screen->toolbar()->iconFor("pause");
        auto caption = screen->toolbar()->captionFor("pause");

        ASSERT_TRUE(driver.tap(pause));
        EXPECT_TRUE(screen->isPause());
        EXPECT_FALSE(screen->countdown()->isRunning());
        // The first tap swaps both the caption and the artwork to 开始.
        EXPECT_EQ(caption->text(), "开始");
        EXPECT_EQ(icon->image(), ui::Image::imageNamed("footer_开始.png"));
        const int left = screen->daoshu();
        // Three steps while paused must leave the remaining time unchanged.
        driver.step(3);
        EXPECT_EQ(screen->daoshu(), left) << "paused";

        ASSERT_TRUE(driver.tap(pause));
        EXPECT_FALSE(screen->isPause());
        EXPECT_TRUE(screen->countdown()->isRunning());
        EXPECT_EQ(caption->text(), "暂停");
        EXPECT_EQ(icon->image(), ui::Image::imageNamed("footer_暂停.png"));

        std::vector<std::string> events;
        for (const auto& call : services::AnalyticsService::shared().callsNamed("event"))
            events.push_back(call.arguments["eventId"].stringValue());
        // Exactly two events, stop then restart, in that order.
        EXPECT_EQ(events, (std::vector<std::string>{step.stopEvent, step.restartEvent}));
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(QuestionScreenBarsTest, ThePracticeProgressButtonOpensThePanel) {
    auto practice = openPractice();
    ASSERT_TRUE(driver.tap(practice->toolbar()->buttonFor("progress")));
    driver.step(1);
    EXPECT_TRUE(practice->progressPanel()->isOpen());
}

// The actions' buttons act on the question shown; a position that ran past
// the list is held inside it first: the practice screen goes back to the
// first question, the timed screens stay on their last.
TEST_F(QuestionScreenBarsTest, TheNoteButtonActsOnTheQuestionShownHeldInsideTheList) {
    auto practice = openPractice();
    // Row 70 lies past the list, so the note tap first returns the practice screen to row 0. The
    // editor must then name the first slot's question and module "1".
    practice->currentIndexRow = 70;
    ASSERT_TRUE(driver.tap(practice->toolbar()->buttonFor("note")));
    driver.step(1);
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(practice->currentIndexRow, 0);
    EXPECT_EQ(editor->questionId, practice->slots.recordAt(0)->questionId.stringValue());
    EXPECT_EQ(editor->moduleId, "1");
    navigation->popToRootViewControllerAnimated(false);
    driver.step(1);

    auto test = openTimedTest();
    ASSERT_TRUE(test);
    // Index 7 lies past the list. The timed screen holds it at its last question, index 4, which
    // is data.back(), and the editor uses module "2".
    test->currentIndex = 7;
    ASSERT_TRUE(driver.tap(test->toolbar()->buttonFor("note")));
    driver.step(1);
    editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(test->currentIndex, 4);
    EXPECT_EQ(editor->questionId, test->data.back()->questionId.stringValue());
    EXPECT_EQ(editor->moduleId, "2");
}

}  // namespace

namespace {

// When the actions' offline alert or share picker ends, the timed screen's
// clock runs again only under its own rule: not paused by the candidate, not
// handed in.
class QuestionScreenClockTest : public QuestionScreenBarsTest {
protected:
    // Takes the network down, taps 笔记, and dismisses the offline alert with 请稍后再试. The clock must
    // stand while the alert is up. The network comes back only after the alert has ended, so the
    // caller's checks run online.
    void tapNoteOffline(YVTimedDetailViewController& screen) {
        setNetwork(net::ReachabilityStatus::NotReachable);
        ASSERT_TRUE(driver.tap(screen.toolbar()->buttonFor("note")));
        driver.step(1);
        ASSERT_TRUE(driver.hasAlert());
        EXPECT_FALSE(screen.countdown()->isRunning()) << "the clock stands while the alert is up";
        ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
        driver.step(1);
        setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
    }
};

// A clock that was running before the alert must run again after it.
TEST_F(QuestionScreenClockTest, ARunningClockGoesOnAfterTheOfflineAlert) {
    auto test = openTimedTest();
    ASSERT_TRUE(test);
    tapNoteOffline(*test);
    EXPECT_TRUE(test->countdown()->isRunning());
    const int left = test->daoshu();
    driver.step(2);
    // Two steps count down two seconds, so the time left goes from left to left − 2.
    EXPECT_EQ(test->daoshu(), left - 2);
}

// The candidate's own pause must outlast both the offline alert and the share picker.
TEST_F(QuestionScreenClockTest, APaperPausedByTheCandidateStaysPausedAfterTheAlertOrAShare) {
    auto paper = openPaper();
    ASSERT_TRUE(paper);
    ASSERT_TRUE(driver.tap(paper->toolbar()->buttonFor("pause")));
    ASSERT_TRUE(paper->isPause());

    tapNoteOffline(*paper);
    EXPECT_FALSE(paper->countdown()->isRunning());
    EXPECT_TRUE(paper->isPause());
    // The 开始 caption shows the screen still counts itself paused, not merely stopped.
    EXPECT_EQ(paper->toolbar()->captionFor("pause")->text(), "开始");

    paper->actions()->share();
    driver.step(1);
    ASSERT_TRUE(paper->actions()->questionShare()->isPickerOpen());
    // A tap away from the picker closes it. Two steps give the screen time to resume if its rule
    // allowed it.
    ASSERT_TRUE(driver.tapPoint({160, 100}));  // closes the picker
    driver.step(2);
    EXPECT_FALSE(paper->countdown()->isRunning());
    const int left = paper->daoshu();
    driver.step(3);
    EXPECT_EQ(paper->daoshu(), left) << "still paused";
}

TEST_F(QuestionScreenClockTest, AHandedInTestsClockStaysStoppedAfterTheAlert) {
    auto test = openTimedTest();
    ASSERT_TRUE(test);
    // Every question gets pick "0" so the hand-in does not stop at the alert for an unanswered
    // paper.
    for (const auto& question : test->data) qd::test::savePick(test->subjectId, question->questionId.intValue(), "0");
    test->readyJiaojuan();
    ASSERT_TRUE(runUntil([&] { return test->isJiaojuan(); }));
    // The hand-in pushes the score report. Popping it shows the test again, which is when a resume
    // could happen.
    ASSERT_TRUE(runUntil([&] { return top() != test; })) << "the score report";
    navigation->popViewControllerAnimated(false);  // back on the test, shown again
    driver.step(1);
    ASSERT_EQ(top(), test);
    // The screen reports that its countdown may run, yet the clock stands. So the alert below is
    // the only thing that could start it.
    ASSERT_TRUE(test->countdownMayRun());
    ASSERT_FALSE(test->countdown()->isRunning());
    setNetwork(net::ReachabilityStatus::NotReachable);
    // Calls the actions' note directly instead of tapping the bar, so the offline alert comes from
    // the actions themselves.
    test->actions()->note();
    driver.step(1);
    ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
    driver.step(2);
    // Even after the alert ends, a test that has been handed in keeps its clock stopped.
    EXPECT_FALSE(test->countdown()->isRunning()) << "an accepted hand-in ends the clock for good";
}

}  // namespace
