// What the newer screens share, whichever platform screen they stand on:
// `newThis` (the screen made from the storyboard named by its class name's
// prefix before the first "_", under the whole class name as identifier), the
// `_init` hook every initialization path runs once, and the progress overlays
// over the screen's own view.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

namespace qxu {

// The storyboard name for a screen class: the part before the first "_", or the whole name.
std::string storyboardNameForClass(const std::string& className);
// The scene of that storyboard with the class name as identifier, or nothing (logged).
std::shared_ptr<ui::ViewController> instantiateFromStoryboard(const std::string& className);
// A scene of a storyboard by identifier, or nothing (logged) when the
// storyboard or the scene is missing or faulty.
std::shared_ptr<ui::ViewController> instantiateScene(const std::string& storyboardName, const std::string& identifier);
// Makes the scene and pushes it on the screen's navigation controller; the
// pushed screen, or nothing when there is no scene or no navigation controller.
std::shared_ptr<ui::ViewController> pushScene(const ui::ViewController& from, const std::string& storyboardName,
                                              const std::string& identifier, bool animated);

void showHUDIndeterminateWithText(const ui::ViewPtr& view, const std::string& text);
void hideHUDIndeterminate(const ui::ViewPtr& view);
// A text overlay that hides itself after the delay.
void showHUDWithText(const ui::ViewPtr& view, const std::string& text, const std::string& detail, double delay);
// The same overlay letting touches through to what it covers: for a word
// that must not stop the work under it (an exam going on).
void showPassingHUDWithText(const ui::ViewPtr& view, const std::string& text, const std::string& detail, double delay);

}  // namespace qxu

template <class PlatformScreen>
class QXUScreen : public PlatformScreen {
public:
    using PlatformScreen::PlatformScreen;

    // A new screen of class T from its storyboard; nothing when the scene is missing.
    template <class T>
    static std::shared_ptr<T> newThis() {
        std::string name = fnd::demangledClassName(typeid(T));
        if (name.empty()) {
            auto screen = std::make_shared<T>();
            screen->_init();
            return screen;
        }
        auto screen = std::dynamic_pointer_cast<T>(qxu::instantiateFromStoryboard(name));
        if (!screen) fnd::log("newThis: the scene %@ is not a %@", name, name);
        return screen;
    }

    // Runs once after every initialization path (construction from code or
    // from an interface description).
    virtual void _init() {}

    void showHUDIndeterminate() { showHUDIndeterminateWithText("正在加载..."); }
    void showHUDIndeterminateWithText(const std::string& text) {
        qxu::showHUDIndeterminateWithText(this->view(), text);
    }
    void hideHUDIndeterminate() { qxu::hideHUDIndeterminate(this->view()); }
    void showHUDWithText(const std::string& text) { qxu::showHUDWithText(this->view(), {}, text, 2.0); }
    void showHUDWithText(const std::string& text, const std::string& detailText) {
        qxu::showHUDWithText(this->view(), text, detailText, 2.0);
    }
    void showHUDWithText(const std::string& text, float afterDelay) {
        qxu::showHUDWithText(this->view(), {}, text, afterDelay);
    }
};

// Registers a screen class so that interface descriptions and `newThis` make
// it with its `_init` run.
#define QD_REGISTER_SCREEN(Class)                                                                      \
    static const ::fnd::detail::ClassRegistrar QD_CONCAT(qdScreenRegistrar_, __COUNTER__)(#Class, [] { \
        auto screen = std::make_shared<Class>();                                                       \
        screen->_init();                                                                               \
        return std::static_pointer_cast<::fnd::Object>(screen);                                        \
    })
