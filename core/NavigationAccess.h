// What the navigation proxy ("QXNavigationControllerProxy", a shell class)
// answers: the window, the one navigation controller and the screen on top.
// Core code finds the proxy by name and asks through this interface, so it
// needs no link to the shell.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

class NavigationAccess {
public:
    // A class test, standing for a class argument; empty stands for nil.
    using ClassTest = std::function<bool(const std::shared_ptr<ui::ViewController>&)>;
    template <class T>
    static ClassTest kindOf() {
        return [](const std::shared_ptr<ui::ViewController>& screen) { return fnd::isKindOf<T>(screen); };
    }

    virtual ~NavigationAccess() = default;
    virtual std::shared_ptr<ui::Window> curWindows() const = 0;
    virtual std::shared_ptr<ui::NavigationController> curNavigationController() const = 0;
    virtual std::shared_ptr<ui::ViewController> curTopViewController() const = 0;
    virtual void popToAppointViewController(const ClassTest& appointClass, bool animated) = 0;
    virtual bool isActiveViewController(const ClassTest& appointClass) const = 0;

    // The registered navigation proxy, or nothing.
    static std::shared_ptr<NavigationAccess> current();
    // How code without a screen tells the person something: a toast for 1.0 s
    // (or the seconds given) in the centre of the navigation controller's
    // view; nothing without one or without a message.
    static void toastInTheMiddle(const std::string& message, double seconds = 1.0);
};
