// How code without a screen of its own reaches the window, the one
// navigation controller and the screen on top, and pops back to a screen of
// a given class. Registered on the facade as "QXNavigationControllerProxy".
#pragma once

#include "core/NavigationAccess.h"
#include "platform/mvc/Proxy.h"

class QXNavigationControllerProxy : public mvc::Proxy, public NavigationAccess {
public:
    // The application delegate's window.
    std::shared_ptr<ui::Window> curWindows() const override;
    // The window's root view controller, the one navigation controller.
    std::shared_ptr<ui::NavigationController> curNavigationController() const override;
    // The screen on top; a navigation controller on top stands for the
    // screen presented over the stack (or the top one).
    std::shared_ptr<ui::ViewController> curTopViewController() const override;
    // Pops to the lowest screen of the class; with none, pops one level, animated.
    void popToAppointViewController(const ClassTest& appointClass, bool animated) override;
    bool isActiveViewController(const ClassTest& appointClass) const override;
};
