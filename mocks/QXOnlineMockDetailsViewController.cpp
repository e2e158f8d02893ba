#include "mocks/QXOnlineMockDetailsViewController.h"

#include "platform/ui/NavigationItem.h"

QD_REGISTER_SCREEN(QXOnlineMockDetailsViewController);

void QXOnlineMockDetailsViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "模考详情";
    navigationItem()->title = title;
}
