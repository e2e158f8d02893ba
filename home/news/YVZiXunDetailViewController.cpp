/*
 * Shows the placeholder screen, titled with the given name or a fixed default, with the article id
 * as its only content.
 */
#include "account/YVZiXunDetailViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVZiXunDetailViewController);

void YVZiXunDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = name.empty() ? std::string("资讯详情") : name;
    navigationItem()->title = title;
    qxu::showPlaceholderContent(view(), title, {{"资讯编号", newsId}});
}
