/*
 * Free helpers behind QXUScreen: storyboard lookups that forward to the screen factory, and
 * progress overlays on a given view. Both text overlays share one builder that shows the overlay,
 * sets its labels and schedules its hide. The passing variant then turns off interaction so that
 * touches reach what lies beneath.
 */
#include "shell/QXUScreen.h"

#include "core/ScreenFactory.h"

namespace qxu {

// Example: "Exam_Result" gives "Exam". With no '_', find returns npos and substr keeps the whole
// name.
std::string storyboardNameForClass(const std::string& className) { return className.substr(0, className.find('_')); }

// The older spellings of the one way to open a screen (core/ScreenFactory.h).
std::shared_ptr<ui::ViewController> instantiateFromStoryboard(const std::string& className) {
    return screens::instantiate(storyboardNameForClass(className), className);
}

std::shared_ptr<ui::ViewController> instantiateScene(const std::string& storyboardName, const std::string& identifier) {
    return screens::instantiate(storyboardName, identifier);
}

std::shared_ptr<ui::ViewController> pushScene(const ui::ViewController& from, const std::string& storyboardName,
                                              const std::string& identifier, bool animated) {
    return screens::pushScene(from, storyboardName, identifier, animated);
}

void showHUDIndeterminateWithText(const ui::ViewPtr& view, const std::string& text) {
    auto hud = ui::ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
    hud->setLabelText(text);
}

// Removes every overlay on the view, not only the one the indeterminate call added.
void hideHUDIndeterminate(const ui::ViewPtr& view) { ui::ProgressHUD::hideAllHUDsForView(view, true); }

namespace {

std::shared_ptr<ui::ProgressHUD> textHUD(const ui::ViewPtr& view, const std::string& text, const std::string& detail,
                                         double delay) {
    auto hud = ui::ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ui::ProgressHUD::Mode::Text);
    hud->setLabelText(text);
    hud->setDetailsLabelText(detail);
    // The hide is scheduled at once, so the overlay removes itself after `delay` seconds with no
    // further call.
    hud->hide(true, delay);
    return hud;
}

}  // namespace

void showHUDWithText(const ui::ViewPtr& view, const std::string& text, const std::string& detail, double delay) {
    (void)textHUD(view, text, detail, delay);
}

void showPassingHUDWithText(const ui::ViewPtr& view, const std::string& text, const std::string& detail, double delay) {
    // Interaction is turned off only when an overlay came back, after it is already showing.
    if (auto hud = textHUD(view, text, detail, delay)) hud->userInteractionEnabled = false;
}

}  // namespace qxu
