#include "live/QXLive_RootController.h"

#include "live/QXLive_MyCourseListViewController.h"
#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXLive_RootController);
QD_REGISTER_OUTLETS(QXLive_RootController);

void QXLive_RootController::outlets(ui::OutletTable<QXLive_RootController>& table) {
    table.action("onMyCourse:", &QXLive_RootController::onMyCourse);
}

void QXLive_RootController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "课程列表";
}

void QXLive_RootController::onMyCourse(const fnd::ObjectPtr&) {
    auto courses = newThis<QXLive_MyCourseListViewController>();
    auto navigation = navigationController();
    if (courses && navigation) navigation->pushViewController(courses, true);
}
