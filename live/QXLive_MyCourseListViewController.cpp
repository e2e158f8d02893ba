#include "live/QXLive_MyCourseListViewController.h"

QD_REGISTER_SCREEN(QXLive_MyCourseListViewController);

void QXLive_MyCourseListViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    title = "我的课程";
}
