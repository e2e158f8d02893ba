#include "home/QXSearch_RootViewController.h"

#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXSearch_RootViewController);
QD_REGISTER_OUTLETS(QXSearch_RootViewController);

void QXSearch_RootViewController::outlets(ui::OutletTable<QXSearch_RootViewController>& table) {
    table.action("onCancel:", &QXSearch_RootViewController::onCancel);
}

void QXSearch_RootViewController::onCancel(const fnd::ObjectPtr&) {
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
