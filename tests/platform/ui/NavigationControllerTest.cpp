/*
 * Checks the navigation controller against a window shown through ScreenTest. Each test starts
 * from screen A as the root, with A's own callbacks already taken from the journal. Stack changes
 * such as push, pop and setViewControllers take effect at once. The appearance callbacks the
 * RecordingScreens write to the journal arrive only when the Driver settles the run loop, and
 * changes made before that collapse into one transition. The Driver also finds and taps the bar's
 * views by accessibility identifier or text, and drags for the edge swipe.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

using Journal = std::vector<std::string>;

// Static storage for the log sink. It is never cleared here, so it keeps every line from any test
// in the process that installs a sink writing to it.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

class NavigationControllerTest : public ScreenTest {
protected:
    // takeJournal runs last so each test starts with an empty journal, not with A's load and
    // appear callbacks.
    void SetUp() override {
        ScreenTest::SetUp();
        a = RecordingScreen::named("A");
        b = RecordingScreen::named("B");
        c = RecordingScreen::named("C");
        a->title = "甲";
        navigation = ui::NavigationController::withRootViewController(a);
        window = showInWindow(navigation);
        takeJournal();
    }

    std::shared_ptr<RecordingScreen> a, b, c;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

// Only willMoveToParent is heard synchronously. Loading, the appear and disappear pairs and
// didMoveToParent all wait for settle, in the order listed.
TEST_F(NavigationControllerTest, PushChangesTheStackAtOnceAndCallsBackInThePlatformOrderOnTheRunLoop) {
    navigation->pushViewController(b, true);
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(b->navigationController(), navigation);
    EXPECT_EQ(takeJournal(), (Journal{"B.willMoveToParent"}));

    driver.settle();
    EXPECT_EQ(takeJournal(), (Journal{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
                                      "B.viewDidAppear", "B.didMoveToParent"}));
    EXPECT_TRUE(b->view()->isDescendantOfView(window.get()));
    EXPECT_FALSE(a->view()->window());
}

// C is popped from [A, B, C]. B never appeared while covered, so it is the screen that loads and
// appears now.
TEST_F(NavigationControllerTest, PopAndPopToCallBackOnlyTheScreensThatShowed) {
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    driver.settle();
    takeJournal();

    EXPECT_EQ(navigation->popViewControllerAnimated(true), c);
    driver.settle();
    // B was pushed and covered before the loop turned, so it loads only now.
    EXPECT_EQ(takeJournal(),
              (Journal{"C.willMoveToParent(nil)", "B.viewDidLoad", "C.viewWillDisappear", "B.viewWillAppear",
                       "C.viewDidDisappear", "B.viewDidAppear", "C.didMoveToParent(nil)"}));

    navigation->pushViewController(c, false);
    driver.settle();
    takeJournal();
    // popToRoot returns the removed screens top first, {C, B}. Only C was visible, so only C hears
    // the disappear pair, while both hear the parent callbacks.
    auto popped = navigation->popToRootViewControllerAnimated(true);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>>{c, b}));
    driver.settle();
    EXPECT_EQ(takeJournal(),
              (Journal{"C.willMoveToParent(nil)", "B.willMoveToParent(nil)", "C.viewWillDisappear", "A.viewWillAppear",
                       "C.viewDidDisappear", "A.viewDidAppear", "C.didMoveToParent(nil)", "B.didMoveToParent(nil)"}));
    // At the root there is nothing to pop, so nullptr. C is no longer on the stack, so
    // popToViewController(C) removes nothing.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(navigation->popToViewController(c, true).empty());
}

// B is pushed and then replaced before the loop turns. It hears only the parent callbacks, never
// loads, and A goes straight to C in one transition.
TEST_F(NavigationControllerTest, ChangesBeforeTheLoopTurnsCollapseIntoOneTransition) {
    navigation->pushViewController(b, true);
    navigation->setViewControllers({a, c}, true);
    driver.settle();
    EXPECT_EQ(takeJournal(),
              (Journal{"B.willMoveToParent", "B.willMoveToParent(nil)", "C.willMoveToParent", "C.viewDidLoad",
                       "A.viewWillDisappear", "C.viewWillAppear", "A.viewDidDisappear", "C.viewDidAppear",
                       "B.didMoveToParent", "B.didMoveToParent(nil)", "C.didMoveToParent"}));
    EXPECT_FALSE(b->isViewLoaded());
}

// The second push of B and the push of A, which is already the root, are both refused. The stack
// stays {A, B} and each refusal logs one line.
TEST_F(NavigationControllerTest, PushingAScreenAlreadyOnTheStackIsRefusedWithALoggedError) {
    fnd::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    navigation->pushViewController(b, false);
    navigation->pushViewController(b, false);
    navigation->pushViewController(a, false);
    fnd::setLogSink(nullptr);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{a, b}));
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_NE(logLines()[0].find("more than once"), std::string::npos);
}

TEST_F(NavigationControllerTest, BackButtonIsATappableControlThatAsksTheTopScreenFirst) {
    // Overrides the back-button hook to refuse the pop until allow is set.
    class Stubborn : public RecordingScreen {
    public:
        bool allow = false;
        bool navigationShouldPopOnBackButton() override { return allow; }
    };
    auto stubborn = std::make_shared<Stubborn>();
    stubborn->name = "S";
    navigation->pushViewController(stubborn, true);
    driver.settle();
    auto back = driver.viewWithAccessibilityIdentifier("back");
    ASSERT_TRUE(back);
    // The back button reads the title of the screen below, A's 甲.
    EXPECT_EQ(back->visibleText(), "甲");

    // tap returns true for the tap itself even though the hook refused the pop, so the top screen
    // is unchanged.
    EXPECT_TRUE(driver.tap(back));
    EXPECT_EQ(navigation->topViewController(), stubborn);
    stubborn->allow = true;
    EXPECT_TRUE(driver.tapIdentifier("back"));
    EXPECT_EQ(navigation->topViewController(), a);
}

TEST_F(NavigationControllerTest, BarShowsTheTopScreensItemsAndHonoursHidingPreferences) {
    b->navigationItem()->title = "乙";
    bool tapped = false;
    b->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withTitle(
        "保存", ui::BarButtonItemStyle::Plain, ui::TargetAction::block([&](const fnd::ObjectPtr&) { tapped = true; })));
    b->navigationItem()->setHidesBackButton(true);
    navigation->pushViewController(b, true);
    driver.settle();
    window->prepareForDisplay();
    EXPECT_EQ(navigation->navigationBar()->title(), "乙");
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("back"));
    EXPECT_TRUE(driver.tapText("保存"));
    EXPECT_TRUE(tapped);

    // A screen that prefers the bar hidden hides it while it is on top, and its view fills the
    // whole window. Popping back to B shows the bar again.
    c->fd_prefersNavigationBarHidden = true;
    navigation->pushViewController(c, true);
    driver.settle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(c->view()->frame(), window->bounds());
    navigation->popViewControllerAnimated(true);
    driver.settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// A titled item reads in its own tint, else the bar's, like the back arrow.
TEST_F(NavigationControllerTest, AnItemsTitleTakesTheItemsTintElseTheBars) {
    // The appearance is shared across tests, so its tint is saved here and restored at the end.
    // EXPECT failures do not return early, so the restore still runs.
    auto& appearance = ui::NavigationBar::appearance();
    const auto before = appearance.tintColor;
    appearance.tintColor = ui::Color::whiteColor();
    auto plain = ui::BarButtonItem::withTitle("讲解", ui::BarButtonItemStyle::Plain, std::nullopt);
    auto tinted = ui::BarButtonItem::withTitle("保存", ui::BarButtonItemStyle::Plain, std::nullopt);
    tinted->tintColor = ui::Color::redColor();
    b->navigationItem()->rightBarButtonItems = {plain, tinted};
    navigation->pushViewController(b, false);
    driver.settle();
    // Yields nullopt when the view found by its text is not a BarItemView.
    auto titleColour = [&](const std::string& text) {
        auto item = std::dynamic_pointer_cast<ui::BarItemView>(driver.viewWithText(text));
        return item ? std::optional<ui::Color>(item->titleLabel()->textColor()) : std::nullopt;
    };
    EXPECT_EQ(titleColour("讲解"), ui::Color::whiteColor());
    EXPECT_EQ(titleColour("保存"), ui::Color::redColor());
    appearance.tintColor = before;
}

TEST_F(NavigationControllerTest, ScreensWithoutExtendedLayoutStartBelowAnOpaqueBar) {
    navigation->navigationBar()->setTranslucent(false);
    b->edgesForExtendedLayout = ui::RectEdge::None;
    navigation->pushViewController(b, false);
    driver.settle();
    // With an opaque bar and no extended edges, the view starts at y = 64, the bar's bottom on
    // this 320 × 568 screen, and takes the remaining 568 − 64 = 504 points.
    EXPECT_EQ(b->view()->frame(), ui::Rect(0, 64, 320, 568 - 64));
}

TEST_F(NavigationControllerTest, EdgeSwipeBackPopsUnlessTheScreenTurnedItOff) {
    navigation->pushViewController(b, true);
    driver.settle();
    b->fd_interactivePopDisabled = true;
    // The drag starts at x = 5, on the left edge, and crosses to x = 200. It must leave B on top
    // while B has the swipe turned off.
    driver.drag({5, 300}, {200, 300});
    EXPECT_EQ(navigation->topViewController(), b);
    b->fd_interactivePopDisabled = false;
    driver.drag({5, 300}, {200, 300});
    EXPECT_EQ(navigation->topViewController(), a);
}

}  // namespace
}  // namespace qd::test
