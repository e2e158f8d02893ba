// The one way to open a screen: by its scene in a storyboard or by its
// registered class, typed, and pushed on a navigation controller. Feature
// code at every level uses it (core opens screens of the features above it
// without linking them). A miss (no storyboard, no scene, a faulty
// description, a class not linked in, a screen of another class than asked
// for) gives nothing, so the caller skips its step, and is reported loudly:
// an error in the log naming what was asked for, and a toast on the screen,
// so a tap that opens nothing is seen at once instead of doing nothing.
//
//   auto login = screens::instantiate<YVLoginViewController>("Main", "YVLoginViewController");
//   screens::pushScene(*this, "Main", "YVEditViewController", true);
//   auto page = screens::instantiateClass<InAppWebPage>("QXWebViewController");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/ui/ViewController.h"

namespace screens {

// What a person sees when a screen cannot be opened.
inline constexpr const char* kMissMessage = "页面打开失败";

// Logs the miss as an error and shows kMissMessage over the current navigation.
void reportMiss(const std::string& what);

// The scene's screen, or nothing (reported).
std::shared_ptr<ui::ViewController> instantiateScene(const std::string& storyboardName, const std::string& identifier);
// A new screen of the registered class (made as descriptions make it, its
// own set-up run), or nothing (reported).
std::shared_ptr<ui::ViewController> instantiateClassNamed(std::string_view className);

namespace detail {
std::string typeName(const std::type_info& type);
void reportWrongType(const std::string& asked, const ui::ViewController& screen, const std::type_info& expected);
}  // namespace detail

// The screen as a T, or nothing (reported) when it is of another class.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<ui::ViewController>& screen, const std::string& asked) {
    if (!screen) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(screen);
    if (!typed) detail::reportWrongType(asked, *screen, typeid(T));
    return typed;
}

// The scene of the storyboard as a T, or nothing (reported).
template <class T = ui::ViewController>
std::shared_ptr<T> instantiate(const std::string& storyboardName, const std::string& identifier) {
    return as<T>(instantiateScene(storyboardName, identifier), storyboardName + "/" + identifier);
}

// A new screen of the registered class as a T (a screen class or an
// interface the screen answers), or nothing (reported).
template <class T = ui::ViewController>
std::shared_ptr<T> instantiateClass(std::string_view className) {
    return as<T>(instantiateClassNamed(className), std::string(className));
}

// A new screen of the registered class together with the interface T it
// answers: the screen, or nothing (reported) when either is missing.
template <class T>
std::shared_ptr<ui::ViewController> makeScreenAnswering(std::string_view className, T*& answer) {
    auto screen = instantiateClassNamed(className);
    answer = dynamic_cast<T*>(screen.get());
    if (screen && !answer) detail::reportWrongType(std::string(className), *screen, typeid(T));
    return answer ? screen : nullptr;
}

// Older spelling of instantiate, kept while code being reshaped elsewhere still calls it.
inline std::shared_ptr<ui::ViewController> makeScene(const std::string& storyboardName, const std::string& identifier) {
    return instantiate(storyboardName, identifier);
}

// Pushes the screen on the current navigation controller; false (nothing
// pushed) without a screen or a navigation controller.
bool pushOnCurrentNavigation(const std::shared_ptr<ui::ViewController>& screen, bool animated);

// Pushes the screen on from's navigation controller; false (logged, nothing
// pushed) without a screen or when from is on no navigation stack.
bool push(const ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen, bool animated);

// Makes the scene as a T and pushes it on from's navigation controller; the
// pushed screen, or nothing when from is on no navigation stack (logged,
// nothing made) or the scene is missed (reported).
template <class T = ui::ViewController>
std::shared_ptr<T> pushScene(const ui::ViewController& from, const std::string& storyboardName,
                             const std::string& identifier, bool animated) {
    if (!from.navigationController()) {
        push(from, nullptr, animated);
        return nullptr;
    }
    auto screen = instantiate<T>(storyboardName, identifier);
    if (screen) push(from, screen, animated);
    return screen;
}

}  // namespace screens
