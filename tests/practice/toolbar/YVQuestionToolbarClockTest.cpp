// A tap without network shows the alert and stops the screen's clock; the
// clock comes back when the alert goes, under the screen's own rule (not
// handed in, time left, not paused by the user), and the pause button keeps
// telling the truth. The pause button itself stops and restarts it.
#include <gtest/gtest.h>

#include "account/YVNotesViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/practice/toolbar/ToolbarTest.h"

namespace {

using Screen = YVQuestionToolbar::Screen;

// One offline row: the screen and its question count, whether the user paused it with the bar,
// whether it was handed in, whether an alert is expected, and whether the clock should run once
// the alert goes.
struct OfflineCase {
    const char* name;
    Screen screen;
    std::size_t questions;
    bool pausedByUser;
    bool handedIn;
    bool alert;
    bool runningAfterDismissal;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

// Without questions the practice screen still alerts but the test screen does not. A user pause or
// a hand-in keeps the clock stopped after dismissal.
const OfflineCase kOfflineCases[] = {
    {"practiceWithQuestions", Screen::Practice, 3, false, false, true, true},
    {"practiceWithoutQuestions", Screen::Practice, 0, false, false, true, true},
    {"testRunning", Screen::Test, 3, false, false, true, true},
    {"testWithoutQuestions", Screen::Test, 0, false, false, false, true},
    {"paperRunning", Screen::Paper, 3, false, false, true, true},
    {"paperPausedByUser", Screen::Paper, 3, true, false, true, false},
    {"testHandedIn", Screen::Test, 3, false, true, true, false},
};

class ToolbarOfflineTest : public qd::test::ToolbarTest, public testing::WithParamInterface<OfflineCase> {};

TEST_P(ToolbarOfflineTest, TheAlertStopsTheClockAndItsDismissalResumesIt) {
    const OfflineCase& c = GetParam();
    auto host = open(c.screen, false, c.questions);
    if (c.pausedByUser) {
        // Tag 2 is the pause button. Pausing happens before going offline so that only the note
        // tap meets the missing network.
        host->toolbar->clickButtonWithTag(2);  // paused with the bar, while online
        ASSERT_TRUE(host->paused);
    }
    // The hand-in flag is set after any pause so that pausing cannot act on a handed-in screen.
    host->handedIn = c.handedIn;
    const bool runningBefore = host->running;
    host->calls.clear();

    setNetwork(net::ReachabilityStatus::NotReachable);
    // Tag 1 is the note button on the practice screen and tag 4 on the timed screens.
    host->toolbar->clickButtonWithTag(c.screen == Screen::Practice ? 1 : 4);
    driver.step(1);

    ASSERT_EQ(driver.hasAlert(), c.alert);
    EXPECT_EQ(top(), host) << "nothing opens without network";
    // When no alert shows, the tap must leave the clock exactly as it found it, neither stopped
    // nor started.
    if (!c.alert) {
        EXPECT_EQ(host->running, runningBefore);
        return;
    }
    EXPECT_TRUE(driver.viewWithText("网络君走了,亲"));
    EXPECT_FALSE(host->running) << "the clock stands while the alert is up";
    ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
    driver.step(1);
    EXPECT_EQ(host->running, c.runningAfterDismissal);
    // The practice screen has no pause button, so the title check applies only to the timed
    // screens.
    if (c.screen == Screen::Practice) return;
    auto pauseTitle = std::dynamic_pointer_cast<ui::Label>(host->toolbar->bottomView()->viewWithTag(22));
    ASSERT_TRUE(pauseTitle);
    // "开始" is the title while paused and "暂停" while running, as the pause test below also shows.
    EXPECT_EQ(pauseTitle->text(), c.pausedByUser ? "开始" : "暂停");
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarOfflineTest, testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ToolbarPauseTest : public qd::test::ToolbarTest {};

TEST_F(ToolbarPauseTest, TwoTapsStopAndRestartTheClockWithPictureTitleEventsAndPageReloads) {
    struct Step {
        Screen screen;
        const char* stopEvent;
        const char* restartEvent;
    };
    for (const Step& step :
         {Step{Screen::Test, "test_stop", "test_restart"}, Step{Screen::Paper, "Exam_stop", "Exam_restart"}}) {
        // Resetting analytics first leaves only this screen's two events to compare.
        services::AnalyticsService::shared().reset();
        auto host = open(step.screen);
        // The pause button is tag 2, with its icon at 12 and its title at 22.
        auto pause = host->toolbar->bottomView()->viewWithTag(2);
        auto icon = std::dynamic_pointer_cast<ui::ImageView>(host->toolbar->bottomView()->viewWithTag(12));
        auto title = std::dynamic_pointer_cast<ui::Label>(host->toolbar->bottomView()->viewWithTag(22));
        ASSERT_TRUE(pause && icon && title);

        ASSERT_TRUE(driver.tap(pause));
        EXPECT_TRUE(host->paused);
        EXPECT_FALSE(host->running);
        EXPECT_EQ(title->text(), "开始");
        EXPECT_EQ(icon->image(), ui::Image::imageNamed("footer_开始.png"));

        ASSERT_TRUE(driver.tap(pause));
        EXPECT_FALSE(host->paused);
        EXPECT_TRUE(host->running);
        EXPECT_EQ(title->text(), "暂停");
        EXPECT_EQ(icon->image(), ui::Image::imageNamed("footer_暂停.png"));

        // Each tap changes the clock first and then reloads the current page.
        EXPECT_EQ(host->calls, (std::vector<std::string>{"stopTimer", "reloadCurrentPage 0", "startTheBackgroundJob",
                                                         "reloadCurrentPage 0"}));
        std::vector<std::string> events;
        // The stop and restart event ids differ per screen: test_stop and test_restart on the test
        // screen, Exam_stop and Exam_restart on the paper screen.
        for (const auto& call : services::AnalyticsService::shared().callsNamed("event"))
            events.push_back(call.arguments["eventId"].stringValue());
        EXPECT_EQ(events, (std::vector<std::string>{step.stopEvent, step.restartEvent}));
        navigation->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// A position that ran past the list is held inside it before the bar acts:
// the practice screen goes back to the first question, the timed screens
// stay on their last.
TEST_F(ToolbarPauseTest, APositionPastTheEndIsHeldInsideTheList) {
    for (Screen screen : {Screen::Practice, Screen::Test}) {
        auto host = open(screen);
        // Index 7 lies past the default three questions. The practice screen is expected back at
        // 0, the test screen at its last index, 2.
        host->currentIndex = 7;
        host->toolbar->clickButtonWithTag(screen == Screen::Practice ? 1 : 4);
        driver.step(1);
        const std::size_t expected = screen == Screen::Practice ? 0 : 2;
        EXPECT_EQ(host->currentIndex, expected);
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        ASSERT_TRUE(editor);
        // The editor opens on the question at the clamped index, not on a stale or out-of-range
        // one.
        EXPECT_EQ(editor->questionId, host->records[expected]->questionId.stringValue());
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace

namespace {

struct ShareCase {
    const char* name;
    Screen screen;
    const char* wayOut;  // a platform button's title, or "" for a tap on the background
    int answer;          // what the share service answers a post
    bool pausedByUser;
    bool handedIn;
    bool runningAfter;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

const ShareCase kShareCases[] = {
    {"practiceShared", Screen::Practice, "QQ好友", 200, false, false, true},
    {"testShared", Screen::Test, "微信好友", 200, false, false, true},
    {"testCancelled", Screen::Test, "朋友圈", 5052, false, false, true},
    {"paperClosed", Screen::Paper, "", 0, false, false, true},
    {"paperFailed", Screen::Paper, "新浪微博", 500, false, false, true},
    {"paperClosedWhilePaused", Screen::Paper, "", 0, true, false, false},
    {"testClosedAfterHandIn", Screen::Test, "", 0, false, true, false},
};

class ToolbarShareTest : public qd::test::ToolbarTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(ToolbarShareTest, TheClockStandsWhileThePickerIsUpAndComesBackAfterAnyWayOut) {
    const ShareCase& c = GetParam();
    auto host = open(c.screen);
    if (c.pausedByUser) host->toolbar->clickButtonWithTag(2);
    host->handedIn = c.handedIn;
    host->calls.clear();
    if (c.answer) services::ShareService::shared().scriptPost(c.answer);

    // Share is tag 4 on the practice bottom bar and tag 7 in the timed screens' "more" panel; a
    // direct click reaches it while the panel is hidden.
    host->toolbar->clickButtonWithTag(c.screen == Screen::Practice ? 4 : 7);
    driver.step(1);
    auto share = host->toolbar->questionShare();
    ASSERT_TRUE(share && share->isPickerOpen());
    EXPECT_EQ(host->running, c.screen == Screen::Practice) << "the timed countdown stands under the picker";

    if (*c.wayOut) ASSERT_TRUE(driver.tapText(c.wayOut));
    else ASSERT_TRUE(driver.tapPoint({160, 100}));
    // Two steps let the picker close and the scripted post answer arrive before the clock is
    // checked.
    driver.step(2);
    EXPECT_FALSE(share->isPickerOpen());
    // The same way out restarts the clock whether the post succeeded (200), was cancelled (5052)
    // or failed (500); only a user pause or a hand-in keeps it stopped.
    EXPECT_EQ(host->running, c.runningAfter);
    // Exactly one post is made when a platform button was tapped, and none when the background
    // was.
    EXPECT_EQ(services::ShareService::shared().callsNamed("postSNS").size(), *c.wayOut ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarShareTest, testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
