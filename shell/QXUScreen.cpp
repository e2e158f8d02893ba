#include "shell/QXUScreen.h"

#include "platform/ui/InterfaceError.h"
#include "platform/ui/NavigationController.h"

namespace qxu {

std::string storyboardNameForClass(const std::string& className) { return className.substr(0, className.find('_')); }

std::shared_ptr<ui::ViewController> instantiateFromStoryboard(const std::string& className) {
    return instantiateScene(storyboardNameForClass(className), className);
}

std::shared_ptr<ui::ViewController> instantiateScene(const std::string& storyboardName, const std::string& identifier) {
    if (!ui::Storyboard::exists(storyboardName)) {
        fnd::log("no storyboard %@ for the scene %@", storyboardName, identifier);
        return nullptr;
    }
    try {
        return ui::Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(identifier);
    } catch (const ui::InterfaceError& error) {
        fnd::log("scene %@: %@", identifier, std::string(error.what()));
        return nullptr;
    }
}

std::shared_ptr<ui::ViewController> pushScene(const ui::ViewController& from, const std::string& storyboardName,
                                              const std::string& identifier, bool animated) {
    auto navigation = from.navigationController();
    if (!navigation) {
        fnd::log("pushScene: %@ is on no navigation stack", identifier);
        return nullptr;
    }
    auto screen = instantiateScene(storyboardName, identifier);
    if (screen) navigation->pushViewController(screen, animated);
    return screen;
}

void showHUDIndeterminateWithText(const ui::ViewPtr& view, const std::string& text) {
    auto hud = ui::ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
    hud->setLabelText(text);
}

void hideHUDIndeterminate(const ui::ViewPtr& view) { ui::ProgressHUD::hideAllHUDsForView(view, true); }

void showHUDWithText(const ui::ViewPtr& view, const std::string& text, const std::string& detail, double delay) {
    auto hud = ui::ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ui::ProgressHUD::Mode::Text);
    hud->setLabelText(text);
    hud->setDetailsLabelText(detail);
    hud->hide(true, delay);
}

}  // namespace qxu
