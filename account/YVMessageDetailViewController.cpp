#include "account/YVMessageDetailViewController.h"

#include "core/TextFields.h"
#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVMessageDetailViewController);

void YVMessageDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = "消息详情";
    navigationItem()->title = title;
    const std::string heading = textfields::textOrEmpty(dic.safeObjectForKey("title"));
    qxu::showPlaceholderContent(view(), heading.empty() ? title : heading,
                                {{"内容", textfields::textOrEmpty(dic.safeObjectForKey("content"))},
                                 {"消息编号", textfields::textOrEmpty(dic.safeObjectForKey("id"))}});
}
