#include "shell/YVNavigationController.h"

#include "shell/QXNavigationBarLook.h"

QD_REGISTER_CLASS(YVNavigationController);

void YVNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    qxu::applyNavigationBarLook(*this);
}
