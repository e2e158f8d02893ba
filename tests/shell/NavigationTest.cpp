/*
 * Tests the navigation shell: QXUNavigationController as the root of the launched window,
 * QXNavigationControllerProxy finding the window, stack and top screen, popping to a screen of a
 * class, rotation decided by the top screen, and the bar's theme look. SetUp points the main
 * bundle at the test resources and launches the application with a delegate whose window holds the
 * controller, then makes the proxy. TearDown restores the resources path. stack replaces the
 * controllers without animation and advances one second so the change settles before anything is
 * checked.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationBar.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXNavigationControllerProxy.h"
#include "shell/QXUNavigationController.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Empty screens whose only role is to be distinct classes for kindOf to match.
class ScreenA : public ui::ViewController {};
class ScreenB : public ui::ViewController {};
class ScreenC : public ui::ViewController {};
// Answers the rotation hooks with no autorotation and landscape only.
class Rotating : public ui::ViewController, public QXRotationHooks {
public:
    bool qx_shouldAutorotate() override { return false; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::Landscape;
    }
};

// One window whose root is a QXUNavigationController, as "Main" makes it
// (the test's resources hold no "Main", so the launch keeps this window).
class NavigationTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Kept so that TearDown can put the real resources path back for later tests.
        original_ = fnd::Bundle::main().resourcesPath();
        fnd::Bundle::main().setResourcesPath(std::filesystem::path(QD_SOURCE_DIR) / "tests/shell/resources");
        delegate = std::make_shared<ui::ApplicationDelegate>();
        navigation = std::make_shared<QXUNavigationController>();
        navigation->_init();
        delegate->window = std::make_shared<ui::Window>();
        delegate->window->setRootViewController(navigation);
        ui::Application::sharedApplication()->launch(delegate, {});
        // Made after launch; the cases show it finding this window and controller through the
        // application.
        proxy = std::make_shared<QXNavigationControllerProxy>();
    }
    void TearDown() override {
        fnd::Bundle::main().setResourcesPath(original_);
        PlatformTest::TearDown();
    }
    std::filesystem::path original_;
    void stack(std::vector<std::shared_ptr<ui::ViewController>> screens) {
        navigation->setViewControllers(screens, false);
        advance(1);
    }
    std::shared_ptr<ui::ApplicationDelegate> delegate;
    std::shared_ptr<QXUNavigationController> navigation;
    std::shared_ptr<QXNavigationControllerProxy> proxy;
};

TEST_F(NavigationTest, TheProxyAnswersTheWindowTheStackAndTheTop) {
    std::shared_ptr<ui::ViewController> a = std::make_shared<ScreenA>(), b = std::make_shared<ScreenB>();
    stack({a, b});
    EXPECT_EQ(proxy->curWindows(), delegate->window);
    EXPECT_EQ(proxy->curNavigationController(), navigation);
    EXPECT_EQ(proxy->curTopViewController(), b);
    // True only for the class of the top screen; an empty kind is never active.
    EXPECT_TRUE(proxy->isActiveViewController(NavigationAccess::kindOf<ScreenB>()));
    EXPECT_FALSE(proxy->isActiveViewController(NavigationAccess::kindOf<ScreenA>()));
    EXPECT_FALSE(proxy->isActiveViewController({}));
}

TEST_F(NavigationTest, PopToAppointPopsToTheLowestOfTheClassOrOneLevel) {
    std::shared_ptr<ui::ViewController> a1 = std::make_shared<ScreenA>(), b = std::make_shared<ScreenB>(),
                                        a2 = std::make_shared<ScreenA>(), c = std::make_shared<ScreenC>();
    stack({a1, b, a2, c});
    proxy->popToAppointViewController({}, false);  // nil: nothing
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
    // With a1, b, a2, c on the stack, popping to ScreenA lands on a1, the lowest screen of that
    // class, not a2.
    proxy->popToAppointViewController(NavigationAccess::kindOf<ScreenA>(), false);
    advance(1);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{a1}));

    stack({a1, b, c});
    proxy->popToAppointViewController(NavigationAccess::kindOf<Rotating>(), false);  // not on the stack
    advance(1);
    // A class not on the stack pops one level: a1, b, c becomes a1, b.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{a1, b}));
}

// ScreenA has no hooks and gets the defaults of autorotating and portrait only; Rotating's own
// answers come through once it is on top.
TEST_F(NavigationTest, TheTopScreenDecidesRotationPortraitOnlyByDefault) {
    stack({std::make_shared<ScreenA>()});
    EXPECT_TRUE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::Portrait);
    stack({std::make_shared<Rotating>()});
    EXPECT_FALSE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::Landscape);
}

// The bar is opaque, the bar appearance takes the theme color with white tint, and titles are
// drawn in white.
TEST_F(NavigationTest, TheBarTakesTheThemeLook) {
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(ui::NavigationBar::appearance().barTintColor, qxu::themeColor());
    EXPECT_EQ(ui::NavigationBar::appearance().tintColor, ui::Color::whiteColor());
    EXPECT_EQ(navigation->navigationBar()->titleTextAttributes()->foregroundColor, ui::Color::whiteColor());
}

}  // namespace
