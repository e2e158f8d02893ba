/*
 * Applies the shared bar look after the base view loads, and uses the shared arrow-only back item.
 */
#include "shell/YVNavigationController.h"

#include "shell/QXNavigationBarLook.h"

QD_REGISTER_CLASS(YVNavigationController);

void YVNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    qxu::applyNavigationBarLook(*this);
}

std::shared_ptr<ui::BarButtonItem> YVNavigationController::backBarButtonItemFor(ui::ViewController& below) {
    return qxu::untitledBackItemFor(below);
}
