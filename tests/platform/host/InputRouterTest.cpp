/*
 * Tests how host::InputRouter turns pointer, wheel and key input into UI actions on the RenderTest
 * window. Pointer presses highlight and tap the control beneath them, the wheel scrolls the scroll
 * view under the pointer, and the Back key pops the navigation stack. Each test drives the router
 * held as a member and checks the views' state afterwards.
 */
#include "platform/host/InputRouter.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace qd::test {
namespace {

using host::InputRouter;

class InputRouterTest : public RenderTest {
protected:
    // Drains the main run loop until a pass runs nothing, so queued work such as a navigation
    // change is done before the checks.
    void settle() {
        while (fnd::RunLoop::main().drain()) {}
    }
    std::shared_ptr<ui::ScrollView> addScrollView(bool paging) {
        // The frame spans y 100 to 300, so the pointer at y 200 lands inside it and y 450 lands
        // below it.
        auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 100, 320, 200});
        scroll->setContentSize({320, 1000});
        scroll->pagingEnabled = paging;
        window->addSubview(scroll);
        return scroll;
    }
    InputRouter input;
};

TEST_F(InputRouterTest, PressAndReleaseTapTheControlUnderThePointer) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({100, 100, 100, 50});
    int taps = 0;
    button->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { ++taps; }), ui::ControlEvent::TouchUpInside);
    window->addSubview(button);

    // The press falls within the button's frame (x 100 to 200, y 100 to 150). The move stays
    // inside it, so the release still counts as a tap.
    input.pointerDown({150, 125});
    EXPECT_TRUE(button->isHighlighted());
    input.pointerMoved({160, 130});
    input.pointerUp({160, 130});
    EXPECT_EQ(taps, 1);
    input.pointerDown({10, 400});  // beside the button
    input.pointerUp({10, 400});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(input.isTouching());
}

TEST_F(InputRouterTest, WheelScrollsTheViewUnderThePointerWithinItsContent) {
    auto scroll = addScrollView(false);
    // A negative vertical delta scrolls down, here by two wheel steps.
    EXPECT_TRUE(input.wheel({160, 200}, 0, -2));
    EXPECT_EQ(scroll->contentOffset().y, 2 * InputRouter::kWheelStep);
    EXPECT_TRUE(input.wheel({160, 200}, 0, -100));
    EXPECT_EQ(scroll->contentOffset().y, scroll->maximumContentOffset().y) << "stops at the end of the content";
    EXPECT_FALSE(input.wheel({160, 200}, 0, -1)) << "nothing left to scroll";
    EXPECT_FALSE(input.wheel({160, 450}, 0, 1)) << "no scroll view under the pointer";
}

TEST_F(InputRouterTest, WheelTurnsAPagingViewOnePage) {
    auto scroll = addScrollView(true);
    // One notch turns a whole page (the view's 200-point height). advance(1) lets the turn finish
    // before the offset is read.
    EXPECT_TRUE(input.wheel({160, 200}, 0, -1));
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 200);
    EXPECT_TRUE(input.wheel({160, 200}, 0, 1));
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(InputRouterTest, BackPopsTheNavigationStack) {
    auto first = std::make_shared<ui::ViewController>();
    auto navigation = ui::NavigationController::withRootViewController(first);
    window->setRootViewController(navigation);
    settle();
    // With only the root controller on the stack, going back has nothing to pop.
    EXPECT_FALSE(InputRouter::goBack()) << "nowhere to go back to";
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    settle();
    EXPECT_TRUE(input.press(host::HostKey::Back));
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace qd::test
