/*
 * Reaches the current navigation state through a fixed chain: the application delegate gives its
 * window, the window gives its root view controller cast to a navigation controller, and that
 * controller gives its top screen. Each step returns null when the one before it is missing. So
 * without a window or a navigation root, the pop does nothing and the class test answers false.
 */
#include "shell/QXNavigationControllerProxy.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"

QD_REGISTER_CLASS(QXNavigationControllerProxy);

std::shared_ptr<ui::Window> QXNavigationControllerProxy::curWindows() const {
    auto delegate = ui::Application::sharedApplication()->delegate();
    return delegate ? delegate->window : nullptr;
}

std::shared_ptr<ui::NavigationController> QXNavigationControllerProxy::curNavigationController() const {
    auto window = curWindows();
    return window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
}

std::shared_ptr<ui::ViewController> QXNavigationControllerProxy::curTopViewController() const {
    auto navigation = curNavigationController();
    if (!navigation) return nullptr;
    auto top = navigation->topViewController();
    // A navigation controller pushed on top is not a screen to act on, so the visible screen
    // stands in for it: a presented screen, else the top one.
    if (fnd::isKindOf<ui::NavigationController>(top)) return navigation->visibleViewController();
    return top;
}

void QXNavigationControllerProxy::popToAppointViewController(const ClassTest& appointClass, bool animated) {
    // An empty test returns before anything happens, so nothing is popped at all. A test that
    // matches nothing still pops one level.
    if (!appointClass) return;
    auto navigation = curNavigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers()) {
        if (appointClass(screen)) {
            navigation->popToViewController(screen, animated);
            return;
        }
    }
    navigation->popViewControllerAnimated(true);
}

bool QXNavigationControllerProxy::isActiveViewController(const ClassTest& appointClass) const {
    auto top = curTopViewController();
    // An empty test or a missing top screen answers false without ever calling the test.
    return appointClass && top && appointClass(top);
}
