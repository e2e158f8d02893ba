/*
 * Sets the app-wide navigation bar colours and gives a screen a back item with no title.
 */
#include "shell/QXNavigationBarLook.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

namespace qxu {

ui::Color themeColor() { return ui::Color::rgb255(35, 172, 196); }

void applyNavigationBarLook(ui::NavigationController& controller) {
    // Tint and bar colour go to the shared appearance, which reaches every navigation bar;
    // translucency and title style go only to this controller's bar.
    auto& appearance = ui::NavigationBar::appearance();
    appearance.tintColor = ui::Color::whiteColor();
    // The platform here is always newer than the 7.0 the look tells apart.
    appearance.barTintColor = themeColor();
    auto bar = controller.navigationBar();
    bar->setTranslucent(false);
    ui::TitleTextAttributes title;
    title.foregroundColor = ui::Color::whiteColor();
    title.shadowOffset = {0, 0};
    bar->setTitleTextAttributes(title);
}

std::shared_ptr<ui::BarButtonItem> untitledBackItemFor(ui::ViewController& below) {
    auto item = below.navigationItem();
    // An existing back item is kept and returned; a new one is made only when none is set.
    if (!item->backBarButtonItem) {
        item->backBarButtonItem = ui::BarButtonItem::withTitle("", ui::BarButtonItemStyle::Bordered, std::nullopt);
    }
    return item->backBarButtonItem;
}

}  // namespace qxu
