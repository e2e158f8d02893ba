// The question actions and the screen's clock: an action without network
// shows the alert and stops the clock, which is asked to resume when the
// alert goes; the timed screens' clock stands while the share picker is up
// and is asked to resume after any way out of it. Whether it then runs is
// the screen's own rule (QuestionScreenClockTest).
#include <gtest/gtest.h>

#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using qd::test::QuestionScreen;

struct OfflineCase {
    const char* name;
    QuestionScreen screen;
    std::size_t questions;
    bool alert;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

const OfflineCase kOfflineCases[] = {
    {"practiceWithQuestions", QuestionScreen::Practice, 3, true},
    {"practiceWithoutQuestions", QuestionScreen::Practice, 0, true},
    {"testRunning", QuestionScreen::Test, 3, true},
    {"testWithoutQuestions", QuestionScreen::Test, 0, false},
    {"paperRunning", QuestionScreen::Paper, 3, true},
};

class ActionsOfflineTest : public qd::test::ToolbarTest, public testing::WithParamInterface<OfflineCase> {};

TEST_P(ActionsOfflineTest, TheAlertStopsTheClockAndItsDismissalAsksItToResume) {
    const OfflineCase& c = GetParam();
    auto host = open(c.screen, c.questions);

    setNetwork(net::ReachabilityStatus::NotReachable);
    host->actions->note();
    driver.step(1);

    ASSERT_EQ(driver.hasAlert(), c.alert);
    EXPECT_EQ(top(), host) << "nothing opens without network";
    if (!c.alert) {
        EXPECT_TRUE(host->calls.empty());
        return;
    }
    EXPECT_TRUE(driver.viewWithText("网络君走了,亲"));
    EXPECT_EQ(host->calls, std::vector<std::string>{"stopTimer"}) << "the clock stands while the alert is up";
    ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
    driver.step(1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"stopTimer", "resumeTimer"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ActionsOfflineTest, testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen's own button passes the same checks: offline it does not run.
TEST_F(ActionsOfflineTest, AScreensOwnButtonRunsOnlyWhenTheActionsWould) {
    auto host = open(QuestionScreen::Paper);
    int ran = 0;
    auto button = host->actions->guarded([&] { ++ran; });
    button();
    EXPECT_EQ(ran, 1);
    setNetwork(net::ReachabilityStatus::NotReachable);
    button();
    driver.step(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(driver.hasAlert());
    ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
    setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
    host->currentIndex = 9;  // no question on screen
    button();
    EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

struct ShareCase {
    const char* name;
    QuestionScreen screen;
    const char* wayOut;  // a platform button's title, or "" for a tap on the background
    int answer;          // what the share service answers a post
    std::vector<std::string> calls;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kStoodAndResumed{"stopTimer", "resumeTimer"};

const ShareCase kShareCases[] = {
    {"practiceShared", QuestionScreen::Practice, "QQ好友", 200, {}},
    {"practiceClosed", QuestionScreen::Practice, "", 0, {}},
    {"testShared", QuestionScreen::Test, "微信好友", 200, kStoodAndResumed},
    {"testCancelled", QuestionScreen::Test, "朋友圈", 5052, kStoodAndResumed},
    {"paperClosed", QuestionScreen::Paper, "", 0, kStoodAndResumed},
    {"paperFailed", QuestionScreen::Paper, "新浪微博", 500, kStoodAndResumed},
};

class ActionsShareTest : public qd::test::ToolbarTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(ActionsShareTest, TheTimedClockStandsWhileThePickerIsUpAndIsAskedBackAfterAnyWayOut) {
    const ShareCase& c = GetParam();
    auto host = open(c.screen);
    if (c.answer) services::ShareService::shared().scriptPost(c.answer);

    host->actions->share();
    driver.step(1);
    auto share = host->actions->questionShare();
    ASSERT_TRUE(share && share->isPickerOpen());
    EXPECT_EQ(host->calls.empty(), c.calls.empty()) << "the timed clock stands under the picker";

    if (*c.wayOut) ASSERT_TRUE(driver.tapText(c.wayOut));
    else ASSERT_TRUE(driver.tapPoint({160, 100}));
    driver.step(2);
    EXPECT_FALSE(share->isPickerOpen());
    EXPECT_EQ(host->calls, c.calls);
    EXPECT_EQ(services::ShareService::shared().callsNamed("postSNS").size(), *c.wayOut ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, ActionsShareTest, testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
