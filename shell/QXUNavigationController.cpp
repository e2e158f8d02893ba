/*
 * Applies the shared bar look at set-up. Rotation questions go to the top screen when it
 * implements QXRotationHooks.
 */
#include "shell/QXUNavigationController.h"

#include "shell/QXNavigationBarLook.h"
#include "shell/QXUScreen.h"

QD_REGISTER_SCREEN(QXUNavigationController);

namespace {
std::shared_ptr<QXRotationHooks> hooksOf(const std::shared_ptr<ui::ViewController>& screen) {
    return std::dynamic_pointer_cast<QXRotationHooks>(screen);
}
}  // namespace

void QXUNavigationController::_init() { qxu::applyNavigationBarLook(*this); }

bool QXUNavigationController::shouldAutorotate() {
    auto hooks = hooksOf(topViewController());
    // A top screen without the hooks, or an empty stack, lets the controller autorotate; the mask
    // below still limits that to portrait.
    return hooks ? hooks->qx_shouldAutorotate() : true;
}

ui::InterfaceOrientationMask::Mask QXUNavigationController::supportedInterfaceOrientations() {
    auto hooks = hooksOf(topViewController());
    return hooks ? hooks->qx_supportedInterfaceOrientations() : ui::InterfaceOrientationMask::Portrait;
}

std::shared_ptr<ui::BarButtonItem> QXUNavigationController::backBarButtonItemFor(ui::ViewController& below) {
    return qxu::untitledBackItemFor(below);
}
