// A status shown over a screen that waits for its request ends with that
// screen: left while the request is out (popped, dismissed, replaced, gone
// before it ever showed), the screen leaves no status and no mask behind,
// whether or not the request's callback ever runs. A screen only covered
// (a push, a full-screen presentation over it) keeps its status, which
// steps aside for the screen over it until its own screen shows again.
#include "platform/ui/StatusHUD.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

// A screen that asks for its content each time it appears and blocks
// touches with "加载中..." until the answer, as the list screens do; the
// answer never comes here (it would come to a callback bound to the screen).
class LoadingScreen : public ui::ViewController {
public:
    void viewWillAppear(bool) override { ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear); }
};

// A screen with a button that counts its taps.
class TappableScreen : public ui::ViewController {
public:
    void viewDidLoad() override {
        button = std::make_shared<ui::Button>();
        button->setFrame({20, 200, 280, 44});
        button->setTitle("考试", ui::ControlState::Normal);
        button->addTarget(self<TappableScreen>(), &TappableScreen::tapped, ui::ControlEvent::TouchUpInside);
        view()->addSubview(button);
    }
    void tapped() { ++taps; }
    std::shared_ptr<ui::Button> button;
    int taps = 0;
};

class StatusHUDTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        home = std::make_shared<TappableScreen>();
        navigation = ui::NavigationController::withRootViewController(home);
        window = showInWindow(navigation);
    }
    void TearDown() override {
        ui::StatusHUD::dismiss();
        ScreenTest::TearDown();
    }

    void pushLoadingScreen() {
        navigation->pushViewController(std::make_shared<LoadingScreen>(), true);
        settleRunLoop();
        ASSERT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
        ASSERT_EQ(ui::ProgressHUD::allHUDsForView(window).size(), 1u);
    }

    // Nothing of the status is left, and the screen under it takes touches.
    void expectStatusGone() {
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
        EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(window).empty());
        const int before = home->taps;
        EXPECT_TRUE(driver.tapText("考试"));
        EXPECT_EQ(home->taps, before + 1) << "the status's mask still takes the touches";
    }

    std::shared_ptr<TappableScreen> home;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(StatusHUDTest, AStatusEndsWhenItsScreenIsLeftWhileItWaits) {
    struct Leaving {
        const char* how;
        std::function<void(ui::NavigationController&)> leave;
    };
    const Leaving ways[] = {
        {"popped", [](ui::NavigationController& n) { n.popViewControllerAnimated(true); }},
        {"popped to the root", [](ui::NavigationController& n) { n.popToRootViewControllerAnimated(false); }},
        {"replaced by another stack",
         [](ui::NavigationController& n) { n.setViewControllers({n.viewControllers().front()}, false); }},
        {"the screen above it popped with it",
         [](ui::NavigationController& n) {
             // Covered by a screen pushed over it, then both go at once: its
             // view is not in the window when it leaves the stack.
             n.pushViewController(std::make_shared<ui::ViewController>(), true);
             settleRunLoop();
             ASSERT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
             n.popToRootViewControllerAnimated(true);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        pushLoadingScreen();
        way.leave(*navigation);
        settleRunLoop();
        expectStatusGone();
    }
}

TEST_F(StatusHUDTest, AStatusOverAPresentedStackEndsWhenTheStackIsDismissed) {
    auto presented = ui::NavigationController::withRootViewController(std::make_shared<LoadingScreen>());
    home->presentViewController(presented, true);
    settleRunLoop();
    ASSERT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    presented->dismissViewControllerAnimated(true);
    presented.reset();
    settleRunLoop();
    expectStatusGone();
}

TEST_F(StatusHUDTest, AScreenLeftBeforeItShowedLeavesNoStatus) {
    // Pushed and popped within one turn: the screen shows its status as it
    // loads, and its view never joins the window.
    class StatusOnLoad : public ui::ViewController {
    public:
        void viewDidLoad() override { ui::StatusHUD::showWithStatus("加载中", ui::StatusHUD::MaskType::Black); }
    };
    auto screen = std::make_shared<StatusOnLoad>();
    navigation->pushViewController(screen, false);
    screen->loadViewIfNeeded();
    ASSERT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    navigation->popViewControllerAnimated(false);
    screen.reset();
    settleRunLoop();
    expectStatusGone();
}

// A screen covered while it waits keeps its status, but the status steps
// aside meanwhile: the screen over it (a login asked for then) takes its
// taps at once, and the status shows again when its screen does.
TEST_F(StatusHUDTest, ACoveredScreensStatusStepsAsideForTheScreenOverIt) {
    struct Covering {
        const char* how;
        std::function<void(const std::shared_ptr<TappableScreen>&)> cover;
        std::function<void(const std::shared_ptr<TappableScreen>&)> uncover;
    };
    const Covering ways[] = {
        {"a push", [&](const auto& over) { navigation->pushViewController(over, true); },
         [&](const auto&) { navigation->popViewControllerAnimated(true); }},
        {"a presentation",
         [&](const auto& over) { navigation->topViewController()->presentViewController(over, true); },
         [&](const auto& over) { over->dismissViewControllerAnimated(true); }},
    };
    // A screen that shows its status once, as it sends its request.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), true);
    settleRunLoop();
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    auto hud = ui::ProgressHUD::allHUDsForView(window).front();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        auto over = std::make_shared<TappableScreen>();
        way.cover(over);
        settleRunLoop();
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status) << "the covered screen still waits";
        EXPECT_TRUE(hud->isHidden());
        EXPECT_TRUE(driver.tap(over->button)) << "the status's mask takes the taps of the screen over it";
        EXPECT_EQ(over->taps, 1);
        way.uncover(over);
        settleRunLoop();
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
        EXPECT_FALSE(hud->isHidden()) << "back on its screen, the status shows again";
    }
    // The answer arrives: the screen's callback ends it.
    ui::StatusHUD::dismiss();
    navigation->popViewControllerAnimated(true);
    settleRunLoop();
    expectStatusGone();
}

TEST_F(StatusHUDTest, AStatusTheScreenBelowShowsAsTheTopOneLeavesStays) {
    // The list under a report asks again as the report is popped: the
    // report's leaving does not end the list's status.
    auto list = std::make_shared<LoadingScreen>();
    navigation->pushViewController(list, true);
    settleRunLoop();
    navigation->pushViewController(std::make_shared<ui::ViewController>(), true);
    settleRunLoop();
    ui::StatusHUD::dismiss();
    navigation->popViewControllerAnimated(true);
    settleRunLoop();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...");
    // Left in turn, while it waits: its status goes with it.
    list.reset();
    navigation->popViewControllerAnimated(true);
    settleRunLoop();
    expectStatusGone();
}

TEST_F(StatusHUDTest, ATabsScreenOwnsTheStatusOfTheTabThatShows) {
    auto loading = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({loading, std::make_shared<ui::ViewController>()});
    home->presentViewController(tabs, false);
    settleRunLoop();
    loading->pushViewController(std::make_shared<LoadingScreen>(), true);
    settleRunLoop();
    ASSERT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    EXPECT_EQ(ui::topScreen(*window), loading->topViewController());
    loading->popViewControllerAnimated(true);
    settleRunLoop();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    tabs->dismissViewControllerAnimated(false);
    settleRunLoop();
    expectStatusGone();
}

TEST_F(StatusHUDTest, ErrorsAndSuccessesOutliveTheScreenAndEndOnTheirClock) {
    pushLoadingScreen();
    ui::StatusHUD::showSuccessWithStatus("提交成功");
    navigation->popViewControllerAnimated(true);
    settleRunLoop();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Success);
    fnd::RunLoop::main().advance(ui::StatusHUD::kDisplayDuration);
    expectStatusGone();
}

}  // namespace
}  // namespace qd::test
