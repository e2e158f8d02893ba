// The way back from a paper's score report opened straight after the
// hand-in: its own back button on the navigation bar leads to the paper
// list (or, with no list on the stack, to the screen the paper was opened
// from), never back into the handed-in paper; opened later, it keeps the
// system back button.
#include "exam/reports/YVChengJiDanViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "practice/papers/YVMoNiKaoShiViewController.h"
#include "tests/exam/ReportStackTest.h"

namespace {

using Screen = qd::test::PlainScreen;
using PaperList = qd::test::QuietList<YVMoNiKaoShiViewController>;

enum class Below { Home, PaperList };

struct WayBackCase {
    const char* name;
    std::vector<Below> stack;  // under the paper's screen, root first
    std::size_t landsOn;       // index in the stack of where back leads
};

class PaperReportWayBackTest : public qd::test::ReportStackTest, public ::testing::WithParamInterface<WayBackCase> {
protected:
    // The stack, the paper's screen on it, then the report as the hand-in opens it.
    std::shared_ptr<YVChengJiDanViewController> openReport(const std::vector<Below>& below, bool afterHandIn) {
        for (Below kind : below) {
            screens.push_back(kind == Below::PaperList
                                  ? std::shared_ptr<ui::ViewController>(std::make_shared<PaperList>())
                                  : std::make_shared<Screen>());
        }
        navigation = ui::NavigationController::withRootViewController(screens.front());
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        for (std::size_t i = 1; i < screens.size(); ++i) navigation->pushViewController(screens[i], false);
        paper = std::make_shared<Screen>();
        navigation->pushViewController(paper, false);
        driver.step(1);
        auto report = std::make_shared<YVChengJiDanViewController>();
        report->setOpenedAfterHandIn(afterHandIn);
        if (afterHandIn) report->navigationItem()->setHidesBackButton(true);
        navigation->pushViewController(report, true);
        driver.step(1);
        return report;
    }

    std::vector<std::shared_ptr<ui::ViewController>> screens;
    std::shared_ptr<ui::ViewController> paper;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_P(PaperReportWayBackTest, TheReportsOwnBackButtonLeavesThePaperBehind) {
    const WayBackCase& c = GetParam();
    auto report = openReport(c.stack, true);
    ASSERT_EQ(navigation->topViewController(), report);
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled()) << "no swipe back into the paper";
    auto button = driver.viewWithAccessibilityIdentifier("reportBack");
    ASSERT_TRUE(button) << driver.dumpTree();
    EXPECT_EQ(button->superview(), navigation->navigationBar());
    EXPECT_LE(button->frame().minX(), 8) << "at the bar's left, where the system back button would be";
    EXPECT_EQ(button->frame().size, (ui::Size{100, 44}));

    ui::StatusHUD::dismiss();  // the report's load has no server here; its error would cover the bar
    driver.step(1);
    ASSERT_TRUE(driver.tapIdentifier("reportBack"));
    driver.step(1);
    EXPECT_EQ(navigation->topViewController(), screens.at(c.landsOn));
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("reportBack")) << "the button leaves with the report";
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, PaperReportWayBackTest,
    ::testing::Values(WayBackCase{"FromThePaperList", {Below::Home, Below::PaperList}, 1},
                      WayBackCase{"ToTheListNearestTheRoot", {Below::PaperList, Below::Home, Below::PaperList}, 0},
                      WayBackCase{"FromAScreenThatIsNoList", {Below::Home, Below::Home}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperReportWayBackTest, ALaterReadingKeepsTheSystemBackButton) {
    auto report = openReport({Below::Home}, false);
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("reportBack"));
    EXPECT_FALSE(report->navigationItem()->hidesBackButton);
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
}

}  // namespace
