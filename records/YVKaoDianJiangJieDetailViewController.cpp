#include "records/YVKaoDianJiangJieDetailViewController.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVKaoDianJiangJieDetailViewController);

void YVKaoDianJiangJieDetailViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = titleName;
}
