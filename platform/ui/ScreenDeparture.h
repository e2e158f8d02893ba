// Which screen a person sees in a window, and word of a screen leaving for
// good: what lets something shown over a screen (a status, a mask that takes
// the touches) end with that screen rather than with a callback that may
// never run.
//
// A screen has left for good once it is gone, or once its view has left
// the window and no window's tree of screens holds it any more: popped off
// its navigation stack, dismissed, taken out of its parent, or inside a
// container that went so. A screen another one covers (a push over it, a
// full-screen presentation) has not left: it is still in the tree.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {

class ViewController;
class Window;

// The screen a person sees on top in the window: the top of its root's
// presentation chain, then through navigation stacks to their top screen
// and tab bars to their selected one. A screen pushed or presented that has
// not loaded its view yet does not count, nor a presented one whose
// dismissal has begun: the one under it shows.
// Nothing when the window has no root screen.
std::shared_ptr<ViewController> topScreen(const Window& window);

// Whether a window shown now holds the screen in its tree: its parents and
// presenters lead to that window's root screen.
bool standsInWindow(const ViewController& screen);

// Runs the block once when the screen leaves for good (checked on the main
// queue after its view leaves a window, and after its view is destroyed).
// Dropping the watch cancels it.
class ScreenDeparture : public View::WindowObserver, public std::enable_shared_from_this<ScreenDeparture> {
public:
    static std::shared_ptr<ScreenDeparture> watch(const std::shared_ptr<ViewController>& screen,
                                                  std::function<void()> departed);

    ScreenDeparture(std::weak_ptr<ViewController> screen, std::function<void()> departed);

    void viewWillMoveToWindow(View& view, const ViewPtr& newWindow) override;
    void viewDidMoveToWindow(View& view) override;

    // Runs the block when the screen has left for good; called on the main queue.
    void check();

private:
    std::weak_ptr<ViewController> screen_;
    std::function<void()> departed_;
};

}  // namespace ui
