// Screens made by name, for core code that opens screens of the features
// above it without linking them: by registered class (as plain creation
// makes them, their `_init` run) or as a storyboard scene, and pushed on the
// one navigation controller. Every miss is logged and gives nothing, so the
// caller skips its step.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/ViewController.h"

namespace screens {

// A new screen of the registered class, or nothing (logged).
std::shared_ptr<ui::ViewController> makeScreenOfClass(std::string_view className);

// A new screen of the registered class that answers the interface T, or nothing (logged).
template <class T>
std::shared_ptr<ui::ViewController> makeScreenAnswering(std::string_view className, T*& answer) {
    auto screen = makeScreenOfClass(className);
    answer = dynamic_cast<T*>(screen.get());
    return answer ? screen : nullptr;
}

// The scene of the storyboard, or nothing (logged) when the storyboard or
// the scene is missing or faulty.
std::shared_ptr<ui::ViewController> makeScene(const std::string& storyboardName, const std::string& identifier);

// Pushes the screen on the current navigation controller; false (nothing
// pushed) without a screen or a navigation controller.
bool pushOnCurrentNavigation(const std::shared_ptr<ui::ViewController>& screen, bool animated);

}  // namespace screens
