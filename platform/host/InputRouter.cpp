/*
 * Routes input from a host window into the application's UI. A press picks the topmost window that
 * takes the point and keeps it in window_ with the new touch in touch_; moves and the release then
 * go to that same window, and pointerUp clears both. Wheel input finds the innermost scroll view
 * under the point that can scroll and moves its content offset, by points or by whole pages. Keys
 * map to the application entering the background or foreground, editing in the first responder, a
 * dump of the view tree, or one step back through navigation. Points arrive in screen coordinates
 * and are shifted into a window's own coordinates before any window sees them.
 */
#include "platform/host/InputRouter.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace host {

namespace {

// Window frames are in screen coordinates, so subtracting the frame's origin gives the point
// relative to the window: 110,220 in a window framed at 100,200 becomes 10,20.
ui::Point inWindow(const ui::Window& window, ui::Point point) {
    ui::Rect frame = window.frame();
    return {point.x - frame.minX(), point.y - frame.minY()};
}

// The navigation stack a person sees in the controller (through tabs).
std::shared_ptr<ui::NavigationController> visibleNavigation(const std::shared_ptr<ui::ViewController>& controller) {
    // A tab controller is looked through to its selected child, recursively, so tabs inside tabs
    // still work; any other kind of controller yields no navigation stack.
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller)) return navigation;
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(controller)) {
        return visibleNavigation(tabs->selectedViewController());
    }
    return nullptr;
}

bool canScroll(const ui::ScrollView& view) {
    if (!view.isScrollEnabled()) return false;
    ui::Point low = view.minimumContentOffset();
    ui::Point high = view.maximumContentOffset();
    // A view only counts when scrolling is enabled and the offset range is more than a single
    // point on at least one axis, that is, its content extends past its bounds.
    return high.x > low.x || high.y > low.y;
}

}  // namespace

std::shared_ptr<ui::Window> InputRouter::windowAt(ui::Point point) {
    auto windows = ui::Application::sharedApplication()->windows();
    // Windows are walked from the end of the application's list, so the one placed last, the
    // topmost, is asked first and wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->prepareForDisplay();
        if ((*it)->hitTest(inWindow(**it, point), nullptr)) return *it;
    }
    return nullptr;
}

void InputRouter::pointerDown(ui::Point point) {
    // A new press while a touch is still open ends the old touch at this point first, so a window
    // never gets two touches from the same pointer.
    if (touch_) pointerUp(point);
    window_ = windowAt(point);
    // A press over no window leaves touch_ empty, and the moves and release that follow are then
    // dropped.
    if (window_) touch_ = window_->touchDown(inWindow(*window_, point));
}

void InputRouter::pointerMoved(ui::Point point) {
    // Moves keep going to the window where the touch began, even after the pointer has left that
    // window.
    if (touch_ && window_) window_->touchMoved(touch_, inWindow(*window_, point));
}

void InputRouter::pointerUp(ui::Point point) {
    if (touch_ && window_) window_->touchUp(touch_, inWindow(*window_, point));
    touch_.reset();
    window_.reset();
}

std::shared_ptr<ui::ScrollView> InputRouter::scrollViewAt(ui::Point point) {
    auto window = windowAt(point);
    if (!window) return nullptr;
    // Walks from the hit view up through its superviews, so the innermost scroll view is chosen,
    // passing over scroll views that are disabled or have nothing to scroll.
    for (auto view = window->hitTest(inWindow(*window, point), nullptr); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
        if (scroll && canScroll(*scroll)) return scroll;
    }
    return nullptr;
}

bool InputRouter::wheel(ui::Point point, double dx, double dy) {
    auto scroll = scrollViewAt(point);
    // No movement counts as nothing scrolled, so the caller can pass the event on.
    if (!scroll || (dx == 0 && dy == 0)) return false;
    ui::Point low = scroll->minimumContentOffset();
    ui::Point high = scroll->maximumContentOffset();
    // A view that only scrolls sideways takes the vertical wheel sideways.
    if (high.y <= low.y && dx == 0) std::swap(dx, dy);
    ui::Point offset = scroll->contentOffset();
    if (scroll->pagingEnabled) {
        ui::Size page = scroll->bounds().size;
        // Paging ignores the size of the movement and goes one page per event: a positive value
        // (wheel turned away) goes back a page, a negative one forward.
        auto turn = [](double value) { return value > 0 ? -1.0 : value < 0 ? 1.0 : 0.0; };
        // The current page index is rounded, moved by one and scaled back by the page size; the
        // max with 1 keeps a zero-sized view from dividing by zero. With width 320 and offset 640,
        // dx 1 gives round(2 - 1) * 320 = 320.
        ui::Point target{std::round(offset.x / std::max(page.width, 1.0) + turn(dx)) * page.width,
                         std::round(offset.y / std::max(page.height, 1.0) + turn(dy)) * page.height};
        // Clamping keeps the first and last pages from going past the content; when the clamp
        // lands on the current offset, nothing scrolled and false is returned.
        target = {std::clamp(target.x, low.x, high.x), std::clamp(target.y, low.y, high.y)};
        if (target == offset) return false;
        scroll->setContentOffset(target, true);
        return true;
    }
    // Without paging each notch moves kWheelStep points against the wheel's sign: dy 1 at offset
    // 100 gives 100 - 40 = 60, then clamped to the offset range.
    ui::Point target{std::clamp(offset.x - dx * kWheelStep, low.x, high.x),
                     std::clamp(offset.y - dy * kWheelStep, low.y, high.y)};
    if (target == offset) return false;
    scroll->setContentOffset(target);
    return true;
}

bool InputRouter::typeText(const std::string& text) { return ui::Driver().typeText(text); }

bool InputRouter::press(HostKey key) {
    auto app = ui::Application::sharedApplication();
    switch (key) {
    case HostKey::Background: app->enterBackground(); return true;
    case HostKey::Foreground: app->enterForeground(); return true;
    case HostKey::Back: return goBack();
    case HostKey::Return: return typeText("\n");
    case HostKey::Delete: return ui::Driver().deleteBackward();
    // The tree is flushed at once so it reaches standard output even if the process ends soon
    // after.
    case HostKey::Dump: std::cout << ui::Driver().dumpTree() << std::flush; return true;
    case HostKey::CursorBackward: return moveCursor(false);
    case HostKey::CursorForward: return moveCursor(true);
    }
    return false;
}

bool InputRouter::moveCursor(bool forward) {
    // Only text fields and text views take cursor moves; any other first responder, or none at
    // all, gives false.
    auto target = ui::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(target)) {
        forward ? field->moveCursorForward() : field->moveCursorBackward();
        return true;
    }
    if (auto textView = std::dynamic_pointer_cast<ui::TextView>(target)) {
        forward ? textView->moveCursorForward() : textView->moveCursorBackward();
        return true;
    }
    return false;
}

bool InputRouter::goBack() {
    auto window = ui::Application::sharedApplication()->keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    if (!top) return false;
    while (auto presented = top->presentedViewController()) top = presented;
    auto navigation = visibleNavigation(top);
    // A stack of one screen has nothing to pop, so it falls through to dismissing the presented
    // screen.
    if (navigation && navigation->viewControllers().size() > 1) {
        // As the bar's back button does: the top screen may have a say.
        navigation->backButtonTapped();
        return true;
    }
    // The presenter of the top screen dismisses it with animation; a root screen with no presenter
    // and a one-screen stack gives false.
    if (auto presenter = top->presentingViewController()) {
        presenter->dismissViewControllerAnimated(true);
        return true;
    }
    return false;
}

}  // namespace host
