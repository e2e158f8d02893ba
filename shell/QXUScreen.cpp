#include "shell/QXUScreen.h"

#include "platform/ui/InterfaceError.h"

namespace qxu {

std::string storyboardNameForClass(const std::string& className) { return className.substr(0, className.find('_')); }

std::shared_ptr<ui::ViewController> instantiateFromStoryboard(const std::string& className) {
    const std::string storyboardName = storyboardNameForClass(className);
    if (!ui::Storyboard::exists(storyboardName)) {
        fnd::log("newThis: no storyboard %@ for %@", storyboardName, className);
        return nullptr;
    }
    try {
        return ui::Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(className);
    } catch (const ui::InterfaceError& error) {
        fnd::log("newThis: %@", std::string(error.what()));
        return nullptr;
    }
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
