/*
 * Ties a cover to a screen: a departure watch runs the block when the screen leaves for good, and
 * a window observer on the screen's view hides the cover while that view is out of a window.
 */
#include "platform/ui/ScreenCover.h"

#include "platform/ui/ViewController.h"

namespace ui {

std::shared_ptr<ScreenCover> ScreenCover::watch(const std::shared_ptr<ViewController>& screen, const ViewPtr& cover,
                                                std::function<void()> departed) {
    auto watch = std::make_shared<ScreenCover>(cover, ScreenDeparture::watch(screen, std::move(departed)));
    auto view = screen ? screen->viewIfLoaded() : nullptr;
    // With no screen or no loaded view, only the departure watch is set up and the cover's
    // visibility is left alone.
    if (!view) return watch;
    view->addWindowObserver(watch);
    watch->follow(*view);
    return watch;
}

void ScreenCover::viewWillMoveToWindow(View&, const ViewPtr&) {}

void ScreenCover::viewDidMoveToWindow(View& view) { follow(view); }

void ScreenCover::follow(const View& screenView) {
    // Only the screen's own view tells: its subviews move with it.
    if (auto cover = cover_.lock()) cover->setHidden(screenView.window() == nullptr);
}

}  // namespace ui
