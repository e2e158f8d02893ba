/*
 * Makes a view the root of a tree that is shown. A window starts hidden, and makeVisible or
 * makeKeyAndVisible unhides it and puts the root view controller's view in as its bottom subview,
 * with appearance callbacks around the insertion. Replacing the root controller removes the old
 * view, and the old controller is told it disappears only when the window is showing. A touch
 * first goes through prepareForDisplay, which brings the controller, every tab bar in the tree and
 * layout up to date, and then goes to the dispatcher.
 */
#include "platform/ui/Window.h"

#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

QD_REGISTER_UI_CLASS_AS(ui::Window, "Window");

namespace ui {

namespace {

// Walks the whole tree depth first. Each level iterates over a copy of the subview list, so a
// syncItems that adds or removes views does not disturb the loop.
void syncTabBars(const ViewPtr& view) {
    if (auto bar = std::dynamic_pointer_cast<TabBar>(view)) bar->syncItems();
    for (const auto& sub : std::vector<ViewPtr>(view->subviews())) syncTabBars(sub);
}

}  // namespace

Window::Window() : Window(Screen::mainScreen().bounds()) {}

// Every window starts hidden, and nothing of it is shown until makeVisible.
Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == rootViewController_) return;
    if (rootViewController_) {
        bool shown = !isHidden();
        if (shown) rootViewController_->beginAppearanceTransition(false, false);
        if (auto old = rootViewController_->viewIfLoaded()) old->removeFromSuperview();
        if (shown) rootViewController_->endAppearanceTransition();
    }
    rootViewController_ = controller;
    if (!isHidden()) showRoot();
}

void Window::showRoot() {
    if (!rootViewController_) return;
    auto root = rootViewController_;
    // A controller that is already visible gets no second appearance transition, so calling
    // showRoot twice is harmless.
    bool appearing = !root->isVisible();
    if (appearing) root->beginAppearanceTransition(true, false);
    auto content = root->view();
    if (content->superview().get() != this) {
        content->setFrame(bounds());
        content->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
        // Index 0 puts the root view below anything already added to the window.
        insertSubviewAtIndex(content, 0);
    }
    if (appearing) root->endAppearanceTransition();
}

bool Window::isKeyWindow() const { return Application::sharedApplication()->keyWindow().get() == this; }

void Window::makeVisible() {
    // The application is told on every call, even when the window is already showing; only the
    // unhiding and showRoot are skipped then.
    Application::sharedApplication()->windowBecameVisible({}, self<Window>());
    if (!isHidden()) return;
    setHidden(false);
    showRoot();
}

void Window::makeKeyAndVisible() {
    Application::sharedApplication()->setKeyWindow(self<Window>());
    makeVisible();
}

std::shared_ptr<Touch> Window::touchDown(Point point) {
    prepareForDisplay();
    return dispatcher_.touchDown(self<Window>(), point);
}

void Window::touchMoved(const std::shared_ptr<Touch>& touch, Point point) { dispatcher_.touchMoved(touch, point); }

void Window::touchUp(const std::shared_ptr<Touch>& touch, Point point) { dispatcher_.touchUp(touch, point); }

void Window::touchCancelled(const std::shared_ptr<Touch>& touch) { dispatcher_.touchCancelled(touch); }

void Window::prepareForDisplay() {
    if (rootViewController_) rootViewController_->prepareForDisplay();
    syncTabBars(self<Window>());
    layoutIfNeeded();
}

}  // namespace ui
