/*
 * Keeps the app's interface orientation and turns the screen and its windows when the device
 * rotates. A device orientation is mapped to an interface orientation, the top screen (following
 * presentations, navigation stacks and tab selections) may refuse it, and otherwise every visible
 * screen hears the new size, the screen and windows are resized, and the transition runs. The
 * current orientation is one process-wide value starting in portrait.
 */
#include "platform/ui/InterfaceRotation.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TransitionCoordinator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Process-wide current orientation, starting in Portrait until a rotation or reset changes it.
long& interfaceOrientation() {
    static long orientation = InterfaceOrientation::Portrait;
    return orientation;
}

// The landscape sides swap between device and interface; any other value, Portrait or one with no
// interface match, gives Portrait.
long interfaceFor(long deviceOrientation) {
    switch (deviceOrientation) {
    case DeviceOrientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
    case DeviceOrientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
    case DeviceOrientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
    default: return InterfaceOrientation::Portrait;
    }
}

// The mask bit of one orientation, used to test it against a screen's supported orientations; any
// other value gives the Portrait bit.
InterfaceOrientationMask::Mask maskOf(long orientation) {
    switch (orientation) {
    case InterfaceOrientation::PortraitUpsideDown: return InterfaceOrientationMask::PortraitUpsideDown;
    case InterfaceOrientation::LandscapeRight: return InterfaceOrientationMask::LandscapeRight;
    case InterfaceOrientation::LandscapeLeft: return InterfaceOrientationMask::LandscapeLeft;
    default: return InterfaceOrientationMask::Portrait;
    }
}

// The screen itself, its children on screen, then what it presents.
void forEachVisibleScreen(const std::shared_ptr<ViewController>& screen,
                          const std::function<void(const std::shared_ptr<ViewController>&)>& visit) {
    // Children are visited only when their view is loaded and in a window, and a presented screen
    // only when this screen is its presenter.
    if (!screen) return;
    visit(screen);
    for (const auto& child : screen->childViewControllers()) {
        auto view = child->viewIfLoaded();
        if (view && view->window()) forEachVisibleScreen(child, visit);
    }
    auto presented = screen->presentedViewController();
    if (presented && presented->presentingViewController() == screen) forEachVisibleScreen(presented, visit);
}

// Every window takes the full screen bounds, and so does every visible presented screen with a
// loaded view, before the window lays out.
void resizeWindows() {
    Rect bounds = Screen::mainScreen().bounds();
    for (const auto& window : Application::sharedApplication()->windows()) {
        window->setFrame(bounds);
        forEachVisibleScreen(window->rootViewController(), [&](const std::shared_ptr<ViewController>& screen) {
            // A screen presented full screen covers the window.
            if (screen->presentingViewController() && screen->viewIfLoaded()) screen->viewIfLoaded()->setFrame(bounds);
        });
        window->layoutIfNeeded();
    }
}

// The screen's size in that orientation.
Size screenSizeFor(long orientation) {
    Size size = Screen::mainScreen().bounds().size;
    double shortSide = std::min(size.width, size.height);
    double longSide = std::max(size.width, size.height);
    // Sides are sorted first, so a 320 by 568 screen gives 568 by 320 in landscape and 320 by 568
    // in portrait, whatever its current shape.
    return InterfaceOrientation::isLandscape(orientation) ? Size{longSide, shortSide} : Size{shortSide, longSide};
}

void applyOrientation(long orientation) {
    // The orientation is recorded before the screen size changes, so anything reading current()
    // during the resize sees the new value.
    interfaceOrientation() = orientation;
    Screen::mainScreen().setSize(screenSizeFor(orientation));
    resizeWindows();
}

}  // namespace

long InterfaceRotation::current() { return interfaceOrientation(); }

// Follows presented screens first, then a navigation controller's top screen or a tab bar
// controller's selected screen, stopping at the first screen that is neither.
std::shared_ptr<ViewController> InterfaceRotation::topScreen() {
    auto window = Application::sharedApplication()->keyWindow();
    auto screen = window ? window->rootViewController() : nullptr;
    while (screen) {
        auto presented = screen->presentedViewController();
        if (presented && presented != screen) {
            screen = presented;
            continue;
        }
        // Containers hand the question to the screen they show; a screen's
        // own child screens (an embedded player) do not decide for it.
        std::shared_ptr<ViewController> shown;
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
            shown = navigation->topViewController();
        else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(screen))
            shown = tabs->selectedViewController();
        if (!shown) break;
        screen = shown;
    }
    return screen;
}

bool InterfaceRotation::deviceDidRotate(long deviceOrientation) {
    long orientation = interfaceFor(deviceOrientation);
    // Returns false without notifying anyone when the orientation does not change.
    if (orientation == interfaceOrientation()) return false;
    auto top = topScreen();
    // The top screen can refuse the turn, either by not autorotating or by lacking the new
    // orientation in its mask.
    if (top && (!top->shouldAutorotate() || !(top->supportedInterfaceOrientations() & maskOf(orientation))))
        return false;
    auto window = Application::sharedApplication()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    // Screens hear the size to come first, then lay out alongside the turn.
    auto coordinator = std::make_shared<TransitionCoordinator>(kDuration);
    // Screens hear the turned size before it is applied, so they can still read their old layout.
    const Size turned = screenSizeFor(orientation);
    forEachVisibleScreen(root, [&](const std::shared_ptr<ViewController>& screen) {
        screen->viewWillTransitionToSize(turned, coordinator);
    });
    applyOrientation(orientation);
    // The transition runs after the screen and windows have their new size.
    coordinator->runTransition();
    forEachVisibleScreen(root, [&](const std::shared_ptr<ViewController>& screen) {
        screen->willAnimateRotationToInterfaceOrientation(orientation, kDuration);
    });
    return true;
}

void InterfaceRotation::reset() {
    // Applies Portrait only when another orientation is current, so screens and windows are left
    // alone otherwise.
    if (interfaceOrientation() != InterfaceOrientation::Portrait) applyOrientation(InterfaceOrientation::Portrait);
}

}  // namespace ui
