// The way out of a test's score report opened straight after the hand-in:
// back leads to the test tree nearest the root (or the screen the test was
// opened from), 9 right answers first ask for a rating, and "以后再说" goes
// to the test tree only, staying when there is none. And the paper report's
// header inset while its table scrolls.
#include "exam/reports/YVChengJiDan_ceshiViewController.h"

#include <gtest/gtest.h>

#include "exam/reports/YVChengJiDanViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "practice/trees/YVXingCeCeShiViewController.h"
#include "tests/exam/ReportStackTest.h"

namespace {

using Screen = qd::test::PlainScreen;
using TestTree = qd::test::QuietList<YVXingCeCeShiViewController>;

// Home is a plain screen, and Tree is a test-tree list that loads nothing.
enum class Below { Home, Tree };

struct LeaveCase {
    const char* name;
    std::vector<Below> stack;  // under the test's screen, root first
    long right;
    const char* answer;  // the rating prompt's button, or nothing when none shows
    long landsOn;        // index in the stack of where the report leads; -1: the report stays
};

class TestReportWayBackTest : public qd::test::ReportStackTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // The stack is built from the listed screens (root first), then one plain screen standing for
    // the test's own screen, then the report. Only the listed screens are kept in screens, so
    // landsOn indexes them and can never name the test's screen.
    template <class Report>
    std::shared_ptr<Report> open(const std::vector<Below>& below, long right) {
        for (Below kind : below) {
            screens.push_back(kind == Below::Tree ? std::shared_ptr<ui::ViewController>(std::make_shared<TestTree>())
                                                  : std::make_shared<Screen>());
        }
        navigation = ui::NavigationController::withRootViewController(screens.front());
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        for (std::size_t i = 1; i < screens.size(); ++i) navigation->pushViewController(screens[i], false);
        navigation->pushViewController(std::make_shared<Screen>(), false);
        auto report = std::make_shared<Report>();
        report->setOpenedAfterHandIn(true);
        report->setChengJiDic(fnd::Dictionary{{"doRightCount", right}, {"SubjectTitle", "实词辨析专项测试"}});
        navigation->pushViewController(report, false);
        driver.step(1);
        // The report's reading goes to the loopback port and is refused. Waiting up to 30 seconds
        // for loading to end means the back tap happens after it. Any HUD it left up is then
        // dismissed.
        EXPECT_TRUE(fnd::RunLoop::main().runUntil([&] { return !report->loading; }, 30));
        ui::StatusHUD::dismiss();
        driver.step(1);
        return report;
    }

    std::vector<std::shared_ptr<ui::ViewController>> screens;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_P(TestReportWayBackTest, LeavesForTheTreeOrAsksFirst) {
    const LeaveCase& c = GetParam();
    // A user id is set so the rating rule has a user to compare against. In these cases an alert
    // shows only when answer is given.
    fnd::UserDefaults::standard().setObject(fnd::Value("10001"), "UserID");
    auto report = open<YVChengJiDan_ceshiViewController>(c.stack, c.right);
    ASSERT_TRUE(driver.tapIdentifier("reportBack")) << driver.dumpTree();
    driver.step(1);
    if (c.answer) {
        ASSERT_TRUE(driver.hasAlert());
        ASSERT_TRUE(driver.tapAlertButton(c.answer));
        driver.step(1);
    }
    EXPECT_FALSE(driver.hasAlert());
    // A landsOn of -1 means the report itself must still be on top.
    auto expected = c.landsOn < 0 ? std::shared_ptr<ui::ViewController>(report) : screens.at(c.landsOn);
    EXPECT_EQ(navigation->topViewController(), expected);
}

TEST_F(TestReportWayBackTest, TheBarStandsAtTheFootOfTheViewOnEveryScreenHeight) {
    // The screen size is reset in a destructor, so it holds even when an ASSERT ends the case
    // early.
    struct Restore {
        ~Restore() { ui::Screen::mainScreen().reset(); }
    } restore;
    // Under the navigation bar (64), 47 high: at 369 on a 480-point screen.
    for (double height : {480.0, 667.0}) {
        ui::Screen::mainScreen().setSize({320, height});
        auto report = open<YVChengJiDan_ceshiViewController>({Below::Home}, 3);
        report->view()->layoutIfNeeded();
        ASSERT_TRUE(report->bottomView);
        EXPECT_EQ(report->bottomView->frame(), (ui::Rect{0, height - 64 - 47, 320, 47})) << height;
        window->setHidden(true);
        screens.clear();
    }
}

// With two trees the one at index 0 wins. Without a tree the report leads to index 1, the screen
// the test opened from. After "以后再说" the report goes to a tree only when one exists, and "五星鼓励"
// keeps the report.
INSTANTIATE_TEST_SUITE_P(
    Stacks, TestReportWayBackTest,
    ::testing::Values(LeaveCase{"EightRightToTheTree", {Below::Home, Below::Tree}, 8, nullptr, 1},
                      LeaveCase{"ToTheTreeNearestTheRoot", {Below::Tree, Below::Home, Below::Tree}, 3, nullptr, 0},
                      LeaveCase{"NoTreeToWhereTheTestOpened", {Below::Home, Below::Home}, 3, nullptr, 1},
                      LeaveCase{"NineRightLaterToTheTree", {Below::Home, Below::Tree}, 9, "以后再说", 1},
                      LeaveCase{"NineRightLaterWithoutATreeStays", {Below::Home, Below::Home}, 9, "以后再说", -1},
                      LeaveCase{"NineRightFiveStarsStays", {Below::Home, Below::Tree}, 9, "五星鼓励", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestReportWayBackTest, ThePaperReportsTopInsetFollowsTheOffsetUpToAHeader) {
    auto report = open<YVChengJiDanViewController>({Below::Home}, 0);
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 2000});
    // The top inset is minus the offset, capped at -44 (44 gives -44, 300 gives -44). The cases
    // run in order, so at -20 the inset left by 300, -44, stays.
    const std::pair<double, double> cases[] = {{0, 0}, {30, -30}, {44, -44}, {300, -44}, {-20, -44}};
    for (const auto& [offset, inset] : cases) {
        scroll->setContentOffset({0, offset});
        report->scrollViewDidScroll(scroll);
        EXPECT_EQ(scroll->contentInset().top, inset) << "offset " << offset << " (above the top: left alone)";
    }
}

}  // namespace
