// A window: the root of a view tree shown on the screen. The application's
// window holds the root view controller's view; alerts and sheets live in a
// window of their own above it (WindowLevel::Alert), so they stay on top of
// anything added to the application's window.
//
// Touches enter through the window: touchDown hit-tests the tree (View's
// hitTest) and the window's TouchDispatcher delivers the touch to gesture
// recognizers and the hit view through its whole life.
#pragma once

#include <memory>

#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

namespace ui {

class ViewController;

struct WindowLevel {
    static constexpr double Normal = 0;
    static constexpr double StatusBar = 1000;
    static constexpr double Alert = 2000;
};

class Window : public View {
public:
    Window();
    explicit Window(const Rect& frame);
    bool isWindow() const override { return true; }

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    // The controller's view fills the window; it appears when the window is visible.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    double windowLevel = WindowLevel::Normal;
    bool isKeyWindow() const;
    // Shows the window, makes it the application's key window and lets the
    // root view controller appear.
    void makeKeyAndVisible();
    // Shows the window without making it key.
    void makeVisible();

    // --- touches, in window coordinates
    std::shared_ptr<Touch> touchDown(Point point);
    void touchMoved(const std::shared_ptr<Touch>& touch, Point point);
    void touchUp(const std::shared_ptr<Touch>& touch, Point point);
    void touchCancelled(const std::shared_ptr<Touch>& touch);

    // Brings derived views (bars, tab items) and layout up to date before
    // the tree is hit-tested, drawn or read.
    void prepareForDisplay();

private:
    void showRoot();

    std::shared_ptr<ViewController> rootViewController_;
    TouchDispatcher dispatcher_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace ui
