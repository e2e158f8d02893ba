/*
 * Shows the article title given before the push, or the fixed heading "资讯详情" when the title is
 * missing or empty.
 */
#include "account/YVZiXunDetailViewController.h"

#include "platform/ui/NavigationItem.h"

QD_REGISTER_UI_CLASS(YVZiXunDetailViewController);

void YVZiXunDetailViewController::outlets(ui::OutletTable<YVZiXunDetailViewController>& table) {
    table.outlet("headlineLabel", &YVZiXunDetailViewController::headlineLabel);
}

void YVZiXunDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // A nil name counts as empty, and in that case the headline label keeps its own text.
    std::string text = name.isNil() ? std::string() : name.stringValue();
    title = text.empty() ? "资讯详情" : text;
    navigationItem()->title = title;
    if (auto label = headlineLabel.lock(); label && !text.empty()) label->setText(text);
}
