#include "live/QXLive_LessonListViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXLive_LessonListViewController);

void QXLive_LessonListViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    if (title.empty()) title = "课程目录";
    navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::hex(0xF0F0F0));
    qxu::showPlaceholderContent(view(), title, {{"课程编号", courseId}});
}
