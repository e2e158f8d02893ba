/*
 * Sets the folder chooser's title; what the question screens hand over is kept by the setters.
 */
#include "account/YVCollectViewController.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVCollectViewController);

void YVCollectViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = "选择收藏夹";
}
