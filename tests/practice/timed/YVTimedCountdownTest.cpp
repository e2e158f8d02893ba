// The countdown of timed work on the manual clock: what the label shows,
// when the time left is saved, pausing in the background and by the
// candidate, the hand-in at time-up, and the offer to restore an attempt
// that the end of the application interrupted.
#include "practice/timed/YVTimedCountdown.h"

#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusHUD.h"
#include "tests/practice/timed/TimedClockFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

class YVTimedCountdownTest : public PlatformTest {
protected:
    std::shared_ptr<ClockScreen> screen = std::make_shared<ClockScreen>();
    ui::Driver driver;

    static std::optional<int> savedTime(const std::string& subject) {
        return YVSavedProgress(subject).remainingSeconds();
    }
};

TEST(YVTimedCountdownLabel, MinutesUnpaddedSecondsInTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {899, "14:59"}, {65, "1:05"}, {9, "0:09"}, {3600, "60:00"}, {0, "0:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(YVTimedCountdown::labelText(seconds), text) << seconds;
}

TEST_F(YVTimedCountdownTest, TicksEverySecondAndSavesAtMultiplesOfFive) {
    auto countdown = YVTimedCountdown::forTest("901011", screen);
    EXPECT_FALSE(countdown->beginAttempt());
    EXPECT_TRUE(YVSavedProgress("901011").startTime().has_value());

    EXPECT_EQ(screen->shown, std::vector<std::string>{"15:00"}) << "the allowed time shows at once";
    advance(0.5);
    EXPECT_EQ(screen->shown.size(), 1u) << "the first tick comes a second after starting";
    advance(0.5);
    EXPECT_EQ(screen->label(), "14:59");
    EXPECT_FALSE(savedTime("901011")) << "the starting value is never saved";
    advance(4);
    EXPECT_EQ(savedTime("901011"), 895);
    advance(3);
    EXPECT_EQ(countdown->daoshu(), 892);
    EXPECT_EQ(savedTime("901011"), 895) << "the saved time trails by up to four seconds";
}

TEST_F(YVTimedCountdownTest, PaperSavesItsFirstTimeAtTheFirstMultipleOfFiveBelowItsAllowance) {
    auto countdown = YVTimedCountdown::forPaper("77", 7203, screen);
    countdown->beginAttempt();
    advance(2);
    EXPECT_FALSE(savedTime("77"));
    advance(1);
    EXPECT_EQ(savedTime("77"), 7200);
    EXPECT_EQ(screen->label(), "120:00");
}

TEST_F(YVTimedCountdownTest, TheBackgroundStopsTimeForTheAttempt) {
    auto countdown = YVTimedCountdown::forTest("5", screen);
    countdown->beginAttempt();
    advance(900 - 123);
    countdown->zanting();
    advance(3600);
    EXPECT_EQ(countdown->daoshu(), 123);
    countdown->start();
    advance(1);
    EXPECT_EQ(screen->label(), "2:02");
}

TEST_F(YVTimedCountdownTest, ThePauseOfATestHoldsUntilTheCandidateResumes) {
    auto countdown = YVTimedCountdown::forTest("5", screen);
    countdown->beginAttempt();
    countdown->setPaused(true);
    countdown->start();
    countdown->startTheBackgroundJob();
    advance(10);
    EXPECT_EQ(countdown->daoshu(), 900);
    countdown->setPaused(false);
    advance(10);
    EXPECT_EQ(countdown->daoshu(), 890);
}

TEST_F(YVTimedCountdownTest, StartingAPaperClearsThePauseAndShowsThePauseButtonAgain) {
    auto countdown = YVTimedCountdown::forPaper("6", 600, screen);
    countdown->beginAttempt();
    countdown->setPaused(true);
    countdown->start();
    EXPECT_FALSE(countdown->isRunning()) << "the foreground leaves a paused paper paused";
    countdown->startTheBackgroundJob();
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_FALSE(countdown->isPause());
    EXPECT_EQ(screen->pauseShownAgain, 1);
}

// A countdown from nothing would reach 0 on its first tick and hand in a
// paper the candidate never saw: without time there is no attempt at all.
TEST_F(YVTimedCountdownTest, APaperWithoutTimeNeverStartsItsClockNorHandsIn) {
    for (int allowed : {0, -30}) {
        savePick("8", 1, "0");
        auto countdown = YVTimedCountdown::forPaper("8", allowed, screen);
        EXPECT_FALSE(countdown->beginAttempt()) << "no restore offer either";
        EXPECT_FALSE(countdown->isRunning());
        advance(3);
        countdown->start();
        countdown->startTheBackgroundJob();
        countdown->setPaused(false);
        countdown->setHandIn(YVTimedCountdown::HandIn::None);
        advance(3);
        EXPECT_FALSE(countdown->isRunning()) << allowed;
        EXPECT_EQ(screen->ranOut, 0) << allowed;
        EXPECT_TRUE(screen->shown.empty()) << allowed;
        EXPECT_FALSE(countdown->hasRun());
        EXPECT_FALSE(savedTime("8")) << "nothing saved for an attempt that has not run";
        EXPECT_FALSE(YVSavedProgress("8").startTime());
        EXPECT_NE(ui::StatusHUD::currentStatus(), "考试计时结束，正在交卷...");
    }
}

TEST_F(YVTimedCountdownTest, TimeUpWhileAHandInIsUnderWayHandsNothingInAgain) {
    auto countdown = YVTimedCountdown::forTest("9", screen);
    countdown->beginAttempt();
    advance(899);
    countdown->setHandIn(YVTimedCountdown::HandIn::InFlight);
    countdown->startTheBackgroundJob();
    countdown->start();
    advance(5);
    EXPECT_EQ(countdown->daoshu(), 1) << "nothing starts the clock while a hand-in is in flight";
    EXPECT_EQ(screen->ranOut, 0);

    countdown->setHandIn(YVTimedCountdown::HandIn::None);  // refused: the clock goes on
    advance(1);
    EXPECT_EQ(screen->ranOut, 1);
}

TEST_F(YVTimedCountdownTest, AnAcceptedHandInEndsTheClockForGood) {
    auto countdown = YVTimedCountdown::forTest("9", screen);
    countdown->beginAttempt();
    advance(300);
    countdown->setHandIn(YVTimedCountdown::HandIn::Accepted);
    countdown->start();
    countdown->setPaused(false);
    advance(10);
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_EQ(countdown->secondsUsed(), 300);
}

// Whatever starts the clock after an accepted hand-in (something else that
// listens to it), its ticks change nothing the candidate or a restore sees.
TEST_F(YVTimedCountdownTest, ATickAfterAnAcceptedHandInEndsThere) {
    auto countdown = YVTimedCountdown::forTest("9", screen);
    countdown->beginAttempt();
    advance(296);
    countdown->setHandIn(YVTimedCountdown::HandIn::Accepted);
    YVSavedProgress("9").clear();  // the hand-in's own clean-up
    const std::string handedIn = screen->label();

    countdown->clock().start();
    advance(10);
    EXPECT_EQ(screen->label(), handedIn);
    EXPECT_FALSE(savedTime("9")) << "a handed-in attempt saves no time left";
    EXPECT_FALSE(countdown->isRunning());
}

// ---- restoring an interrupted attempt ---------------------------------------------

class RestoreTest : public YVTimedCountdownTest {
protected:
    // An attempt at the subject that the end of the application cut short
    // with `left` seconds to go and two picks saved; the store is read
    // again from its file, as a new process would.
    void interruptedAttempt(const std::string& subject, int left) {
        auto first = YVTimedCountdown::forTest(subject, std::make_shared<ClockScreen>());
        first->beginAttempt();
        savePick(subject, 10011, "1");
        savePick(subject, 10012, "0|2", 0);
        advance(900 - left);
        first.reset();
        fnd::UserDefaults::resetStandard();
    }
};

TEST_F(RestoreTest, RestoringGoesOnFromTheSavedTime) {
    interruptedAttempt("901011", 893);
    auto countdown = YVTimedCountdown::forTest("901011", screen);
    ASSERT_TRUE(countdown->beginAttempt());
    EXPECT_FALSE(countdown->isRunning()) << "the offer stops the clock";
    ASSERT_TRUE(driver.hasAlert());
    EXPECT_TRUE(driver.viewWithText("自动保存"));
    EXPECT_EQ(screen->label(), "15:00") << "under the offer a time, not the label's empty \"0:00\"";

    auto started = YVSavedProgress("901011").startTime();
    ASSERT_TRUE(driver.tapAlertButton("恢复"));
    EXPECT_EQ(countdown->daoshu(), 895);
    EXPECT_EQ(screen->label(), "14:55") << "the restored time shows at once";
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_EQ(YVSavedProgress("901011").answers().size(), 2u);
    EXPECT_EQ(YVSavedProgress("901011").startTime(), started) << "the first start stays the attempt's start";
    advance(1);
    EXPECT_EQ(screen->label(), "14:54");
}

TEST_F(RestoreTest, DiscardingStartsOverWithNothingSaved) {
    interruptedAttempt("901011", 893);
    advance(60);
    auto countdown = YVTimedCountdown::forTest("901011", screen);
    ASSERT_TRUE(countdown->beginAttempt());
    ASSERT_TRUE(driver.tapAlertButton("放弃"));

    YVSavedProgress progress("901011");
    EXPECT_FALSE(progress.hasAnswers());
    EXPECT_FALSE(progress.remainingSeconds());
    EXPECT_EQ(progress.startTime(), fnd::Date::now());
    EXPECT_EQ(screen->discarded, 1);
    EXPECT_EQ(countdown->daoshu(), 900);
    EXPECT_TRUE(countdown->isRunning());
}

// With picks saved but no time yet (the application ended in the first
// seconds), restoring counts the time since the saved start, at most the
// seconds before the first save, and never leaves the clock stopped.
TEST_F(RestoreTest, RestoringWithoutASavedTimeCountsFromTheSavedStart) {
    struct Case {
        const char* what;
        bool startSaved;
        double sinceStart;
        int expected;
    };
    const Case cases[] = {
        {"three seconds used", true, 3, 897},
        {"no start known", false, 0, 900},
        {"ended long ago", true, 2000, 895},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        YVSavedProgress("42").clear();
        if (c.startSaved) YVSavedProgress("42").saveStartTime(fnd::Date::now());
        savePick("42", 10011, "2");
        advance(c.sinceStart);

        auto countdown = YVTimedCountdown::forTest("42", screen);
        ASSERT_TRUE(countdown->beginAttempt());
        ASSERT_TRUE(driver.tapAlertButton("恢复"));
        EXPECT_EQ(countdown->daoshu(), c.expected);
        EXPECT_TRUE(countdown->isRunning());
    }
}

// An attempt that ended within its first seconds (a pick saved, no time
// yet) and is restored the next day goes on with its time: the hours the
// application was not running are no time of the attempt, so restoring does
// not hand it in a second later.
TEST_F(RestoreTest, RestoringADayLaterWithoutASavedTimeDoesNotHandTheAttemptIn) {
    auto first = YVTimedCountdown::forTest("43", std::make_shared<ClockScreen>());
    first->beginAttempt();
    advance(2);
    savePick("43", 10011, "2");
    first.reset();
    fnd::UserDefaults::resetStandard();
    advance(24 * 3600);

    auto countdown = YVTimedCountdown::forTest("43", screen);
    ASSERT_TRUE(countdown->beginAttempt());
    ASSERT_TRUE(driver.tapAlertButton("恢复"));
    advance(1);
    EXPECT_EQ(screen->ranOut, 0) << "not handed in";
    EXPECT_GE(countdown->daoshu(), 890);
}

TEST_F(RestoreTest, OnlyTheSameSubjectIsOffered) {
    interruptedAttempt("12", 600);
    auto other = YVTimedCountdown::forTest("13", screen);
    EXPECT_FALSE(other->beginAttempt());
    EXPECT_FALSE(driver.hasAlert());
    EXPECT_TRUE(other->isRunning());

    auto paper = YVTimedCountdown::forPaper("012", 3600, screen);
    EXPECT_TRUE(paper->beginAttempt()) << "a paper with the same integer id shares the test's progress";
}

}  // namespace
}  // namespace qd::test
