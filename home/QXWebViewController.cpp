#include "home/QXWebViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(QXWebViewController);

void QXWebViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = startTitle.empty() ? std::string("网页") : startTitle;
    navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::hex(0xFFFFFF));
    qxu::PlaceholderRows rows;
    if (!courseTitle.empty()) rows.emplace_back("课程", courseTitle);
    rows.emplace_back("网页地址", startURL);
    qxu::showPlaceholderContent(view(), title, rows);
}
