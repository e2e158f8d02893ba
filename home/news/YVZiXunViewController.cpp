/*
 * Binds the columnLabel outlet and, when the view loads, writes the chosen column id into it. With
 * no id, or no label, the label's text stays as it was.
 */
#include "home/news/YVZiXunViewController.h"

#include "platform/foundation/Format.h"

QD_REGISTER_UI_CLASS(YVZiXunViewController);

void YVZiXunViewController::outlets(ui::OutletTable<YVZiXunViewController>& table) {
    table.outlet("columnLabel", &YVZiXunViewController::columnLabel);
}

void YVZiXunViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto label = columnLabel.lock(); label && !pageSelectedId.isNil()) {
        label->setText(fnd::format("栏目编号 %@ 的资讯即将上线", pageSelectedId));
    }
}
