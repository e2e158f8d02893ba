/*
 * Tests the view controller life cycle using screens that journal each callback. show places a
 * root in a window and empties the journal, so each test sees only its own calls. The Driver
 * settles animations and taps on-screen text. The tests cover lazy view loading, the ordering of
 * present and dismiss callbacks, refused presentations, tab switches, manual child containment,
 * views that override window moves, and looking up informal methods by name through an outlet
 * table.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

using Journal = std::vector<std::string>;

class ViewControllerTest : public ScreenTest {
protected:
    void show(const std::shared_ptr<ui::ViewController>& root) {
        window = showInWindow(root);
        // This discards the callbacks caused by showing the root.
        takeJournal();
    }

    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse) {
    auto screen = RecordingScreen::named("A");
    EXPECT_FALSE(screen->isViewLoaded());
    auto view = screen->view();
    // The view is created once, and later calls return the same object with a 320 by 568 frame.
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 320, 568));
    EXPECT_EQ(view->viewController(), screen);
    EXPECT_EQ(takeJournal(), Journal{"A.viewDidLoad"});
}

TEST_F(ViewControllerTest, PresentAndDismissCallBackInThePlatformOrderThenComplete) {
    auto a = RecordingScreen::named("A");
    auto navigation = ui::NavigationController::withRootViewController(a);
    show(navigation);
    auto b = RecordingScreen::named("B");

    a->presentViewController(b, true, [] { journal().push_back("presented"); });
    // The presented and presenting links are set immediately, before settling. The presenter is
    // the navigation controller, not A.
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(navigation->visibleViewController(), b);
    EXPECT_EQ(b->presentingViewController(), navigation);
    driver.settle();
    EXPECT_EQ(takeJournal(), (Journal{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "B.viewDidAppear",
                                      "A.viewDidDisappear", "presented"}));
    EXPECT_EQ(b->view()->superview(), window);
    // Once the presentation settles, the presented view sits directly in the window and the
    // covered navigation view leaves it.
    EXPECT_FALSE(navigation->view()->window()) << "the covered screens leave the window";

    // A second presentation over the same screen is refused.
    a->presentViewController(RecordingScreen::named("C"), false);
    driver.settle();
    // A already presents B, so the request for C is refused and B remains.
    EXPECT_EQ(a->presentedViewController(), b);

    b->dismissViewControllerAnimated(true, [] { journal().push_back("dismissed"); });
    driver.settle();
    // Dismissal mirrors presentation: the covered screen appears before the dismissed one's
    // did-disappear, and the completion comes last.
    EXPECT_EQ(takeJournal(), (Journal{"B.viewWillDisappear", "A.viewWillAppear", "A.viewDidAppear",
                                      "B.viewDidDisappear", "dismissed"}));
    EXPECT_FALSE(a->presentedViewController());
    EXPECT_EQ(navigation->view()->superview(), window);
    EXPECT_FALSE(b->view()->window());
}

TEST_F(ViewControllerTest, PresentingFromAScreenOutsideTheWindowIsRefused) {
    auto loose = RecordingScreen::named("L");
    // A screen outside any window cannot present.
    loose->presentViewController(RecordingScreen::named("B"), false);
    driver.settle();
    EXPECT_FALSE(loose->presentedViewController());
}

TEST_F(ViewControllerTest, TabSwapByTapMovesAppearanceFromTheOldTabToTheNew) {
    auto a = RecordingScreen::named("A");
    auto b = RecordingScreen::named("B");
    a->setTabBarItem(std::make_shared<ui::TabBarItem>("首页", nullptr, 0));
    b->setTabBarItem(std::make_shared<ui::TabBarItem>("直播课", nullptr, 1));
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({a, b});
    show(tabs);
    EXPECT_TRUE(a->isVisible());

    EXPECT_TRUE(driver.tapText("直播课"));
    // Unlike presentation, the tab switch finishes A's disappearance before B's did-appear.
    EXPECT_EQ(takeJournal(), (Journal{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
                                      "B.viewDidAppear"}));
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(tabs->tabBar()->selectedItem()->tag, 1);

    EXPECT_TRUE(driver.tapText("直播课"));
    EXPECT_TRUE(takeJournal().empty()) << "re-selecting the shown tab changes nothing";
}

// A custom container (the tab shell) swaps child screens into its view by hand.
TEST_F(ViewControllerTest, ChildViewsAddedAndRemovedByHandBringAppearanceCallbacks) {
    auto shell = RecordingScreen::named("S");
    show(shell);
    auto child = RecordingScreen::named("C");

    // addChildViewController logs willMoveToParent. Adding the view to a view already in the
    // window loads it and brings the appearance calls. didMoveToParent is logged only when called
    // by hand.
    shell->addChildViewController(child);
    shell->view()->addSubview(child->view());
    child->didMoveToParentViewController(shell);
    EXPECT_EQ(takeJournal(), (Journal{"C.willMoveToParent", "C.viewDidLoad", "C.viewWillAppear", "C.viewDidAppear",
                                      "C.didMoveToParent"}));

    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    // Removing the view brings the disappearance calls, and removing the child logs a move to no
    // parent.
    EXPECT_EQ(takeJournal(), (Journal{"C.viewWillDisappear", "C.viewDidDisappear", "C.didMoveToParent(nil)"}));
    EXPECT_TRUE(shell->childViewControllers().empty());
}

// A root view whose window moves are overridden without calling the base.
class SelfishView : public ui::View {
public:
    // This counts window moves; the overrides never call the base class.
    int moves = 0;
    void willMoveToWindow(const ui::ViewPtr&) override { ++moves; }
    void didMoveToWindow() override { ++moves; }
};

TEST_F(ViewControllerTest, AChildWhoseViewOverridesWindowMovesStillHearsItsAppearance) {
    auto shell = RecordingScreen::named("S");
    show(shell);
    auto child = RecordingScreen::named("C");
    auto view = std::make_shared<SelfishView>();
    child->setView(view);

    shell->addChildViewController(child);
    shell->view()->addSubview(view);
    // The appearance calls still arrive without the base overrides. viewDidLoad is absent because
    // the view was set rather than loaded.
    EXPECT_EQ(takeJournal(), (Journal{"C.willMoveToParent", "C.viewWillAppear", "C.viewDidAppear"}));
    view->removeFromSuperview();
    EXPECT_EQ(takeJournal(), (Journal{"C.viewWillDisappear", "C.viewDidDisappear"}));
    // Two window moves for the add and two for the remove.
    EXPECT_EQ(view->moves, 4);

    // Once another view replaces it, re-adding the old view brings no callbacks for C.
    child->setView(std::make_shared<ui::View>());
    shell->view()->addSubview(view);
    EXPECT_TRUE(takeJournal().empty()) << "a view the screen gave up no longer speaks for it";
}

class RotatingScreen : public ui::ViewController {
public:
    bool qx_shouldAutorotate() { return false; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() { return 24; }
    // Registers both methods under string names, so they can be found at runtime by those names.
    static void outlets(ui::OutletTable<RotatingScreen>& table) {
        table.action("qx_shouldAutorotate", &RotatingScreen::qx_shouldAutorotate)
            .action("qx_supportedInterfaceOrientations", &RotatingScreen::qx_supportedInterfaceOrientations);
    }
};

TEST_F(ViewControllerTest, InformalMethodsAreAskedForByName) {
    auto rotating = std::make_shared<RotatingScreen>();
    auto plain = std::make_shared<ui::ViewController>();
    EXPECT_TRUE(ui::respondsToSelector(*rotating, "qx_shouldAutorotate"));
    // The registered method runs and its result comes back wrapped: false as a bool, 24 as an
    // integer.
    EXPECT_FALSE(ui::performSelector(*rotating, "qx_shouldAutorotate").boolValue());
    EXPECT_EQ(ui::performSelector(*rotating, "qx_supportedInterfaceOrientations").integerValue(), 24);
    EXPECT_FALSE(ui::respondsToSelector(*plain, "qx_shouldAutorotate"));
    // A plain controller registers nothing, so the lookup fails and returns nil, while its own
    // shouldAutorotate answers true.
    EXPECT_TRUE(ui::performSelector(*plain, "qx_shouldAutorotate").isNil());
    EXPECT_TRUE(plain->shouldAutorotate());
}

}  // namespace
}  // namespace qd::test

// Registers RotatingScreen's outlets function, which the name lookups in
// InformalMethodsAreAskedForByName rely on.
QD_REGISTER_OUTLETS(qd::test::RotatingScreen)
