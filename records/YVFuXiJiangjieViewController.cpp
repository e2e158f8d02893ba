#include "records/YVFuXiJiangjieViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVFuXiJiangjieViewController);

void YVFuXiJiangjieViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = titleName;
    navigationItem()->title = titleName;
    qxu::showPlaceholderContent(view(), titleName, {{"讲解编号", resolveId}, {"请求类型", reqType}});
}
