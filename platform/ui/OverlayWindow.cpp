/*
 * Keeps one full-screen, see-through window at alert level and moves overlays in and out of it.
 * The window is made on the first call and reused after that. Adding an overlay resizes the window
 * and the overlay to the main screen and shows the window. Removing the last overlay hides the
 * window.
 */
#include "platform/ui/OverlayWindow.h"

#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<Window> OverlayWindow::shared() {
    static auto window = [] {
        auto made = std::make_shared<Window>(Screen::mainScreen().bounds());
        made->windowLevel = WindowLevel::Alert;
        made->setOpaque(false);
        return made;
    }();
    return window;
}

void OverlayWindow::add(const ViewPtr& overlay) {
    auto window = shared();
    // The frame is read from the screen again on each add, not only when the window is made.
    window->setFrame(Screen::mainScreen().bounds());
    overlay->setFrame(window->bounds());
    window->addSubview(overlay);
    window->makeVisible();
}

void OverlayWindow::remove(const ViewPtr& overlay) {
    auto window = shared();
    // An overlay that is not in this window is left alone, so a second remove does nothing.
    if (overlay->superview() != window) return;
    overlay->removeFromSuperview();
    if (window->subviews().empty()) window->setHidden(true);
}

std::vector<ViewPtr> OverlayWindow::overlays() { return shared()->subviews(); }

}  // namespace ui
