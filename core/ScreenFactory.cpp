#include "core/ScreenFactory.h"

#include "core/NavigationAccess.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/Storyboard.h"

namespace screens {

std::shared_ptr<ui::ViewController> makeScreenOfClass(std::string_view className) {
    auto screen = fnd::ClassRegistry::shared().createAs<ui::ViewController>(className);
    if (!screen) fnd::log("no screen class %@ is linked in", std::string(className));
    return screen;
}

std::shared_ptr<ui::ViewController> makeScene(const std::string& storyboardName, const std::string& identifier) {
    try {
        auto storyboard = ui::Storyboard::storyboardWithName(storyboardName);
        if (storyboard) return storyboard->instantiateViewControllerWithIdentifier(identifier);
        fnd::log("no storyboard %@", storyboardName);
    } catch (const ui::InterfaceError& error) {
        fnd::log("the scene %@ of %@ cannot be made: %@", identifier, storyboardName, std::string(error.what()));
    }
    return nullptr;
}

bool pushOnCurrentNavigation(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    if (!screen || !stack) return false;
    stack->pushViewController(screen, animated);
    return true;
}

}  // namespace screens
