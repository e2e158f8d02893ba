#include "account/YVMessageDetailViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVMessageDetailViewController);

namespace {

std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

void YVMessageDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = "消息详情";
    navigationItem()->title = title;
    const std::string heading = textOf(dic.safeObjectForKey("title"));
    qxu::showPlaceholderContent(
        view(), heading.empty() ? title : heading,
        {{"内容", textOf(dic.safeObjectForKey("content"))}, {"消息编号", textOf(dic.safeObjectForKey("id"))}});
}
