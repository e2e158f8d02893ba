#include "account/YVWebShowViewController.h"

#include "platform/ui/NavigationItem.h"

QD_REGISTER_CLASS(YVWebShowViewController);

void YVWebShowViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (!isFromYonghuxieyi) return;
    title = "QuorexDurel用户协议";
    navigationItem()->title = title;
}
