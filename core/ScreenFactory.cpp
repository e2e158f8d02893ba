/*
 * Makes screens from storyboard scenes or registered classes and pushes them on navigation stacks.
 * Every miss goes through reportMiss, which logs an error and shows kMissMessage as a toast, so
 * callers only test for an empty pointer; the header's templates add a typed cast on top that
 * reports through detail::reportWrongType.
 */
#include "core/ScreenFactory.h"

#include "core/NavigationAccess.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace screens {

void reportMiss(const std::string& what) {
    fnd::logError("a screen cannot be opened: %@", what);
    NavigationAccess::toastInTheMiddle(kMissMessage);
}

std::shared_ptr<ui::ViewController> instantiateScene(const std::string& storyboardName, const std::string& identifier) {
    // Checked before loading, so the report names the storyboard itself as the thing missing.
    if (!ui::Storyboard::exists(storyboardName)) {
        reportMiss(fnd::format("no storyboard %@ for the scene %@", storyboardName, identifier));
        return nullptr;
    }
    // A scene that cannot be made throws ui::InterfaceError, which becomes a report and an empty
    // result.
    try {
        return ui::Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(identifier);
    } catch (const ui::InterfaceError& error) {
        reportMiss(fnd::format("the scene %@ of %@: %@", identifier, storyboardName, std::string(error.what())));
        return nullptr;
    }
}

std::shared_ptr<ui::ViewController> instantiateClassNamed(std::string_view className) {
    auto object = fnd::ClassRegistry::shared().create(className);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(object);
    // The two misses are told apart: nothing registered under the name, or an object made that is
    // not a ViewController; either way the result is empty.
    if (!object) reportMiss(fnd::format("no screen class %@ is linked in", std::string(className)));
    else if (!screen) reportMiss(fnd::format("%@ is no screen", std::string(className)));
    return screen;
}

namespace detail {

std::string typeName(const std::type_info& type) {
    auto name = fnd::demangledClassName(type);
    return name.empty() ? std::string(type.name()) : name;
}

void reportWrongType(const std::string& asked, const ui::ViewController& screen, const std::type_info& expected) {
    reportMiss(fnd::format("%@ is a %@, not a %@", asked, screen.className(), typeName(expected)));
}

}  // namespace detail

bool pushOnCurrentNavigation(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    // A missing screen or stack pushes nothing and, unlike push, logs nothing.
    if (!screen || !stack) return false;
    stack->pushViewController(screen, animated);
    return true;
}

bool push(const ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    auto navigation = from.navigationController();
    if (!navigation) {
        fnd::log("%@ is on no navigation stack: nothing is pushed", from.className());
        return false;
    }
    // Checked after the stack, so pushScene's call with no screen still logs that from is on no
    // navigation stack.
    if (!screen) return false;
    navigation->pushViewController(screen, animated);
    return true;
}

}  // namespace screens
