#include "account/YVWebShowViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVWebShowViewController);

void YVWebShowViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (isFromYonghuxieyi) {
        title = "QuorexDurel用户协议";
        navigationItem()->title = title;
        return;
    }
    if (id1.empty()) return;
    title = "系统消息";
    navigationItem()->title = title;
    qxu::showPlaceholderContent(view(), title, {{"消息编号", id1}});
}
