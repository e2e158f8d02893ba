#include "video/QXVideo_DetailViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);

namespace {

std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "视频详情";
    fnd::Value record = videoModel ? fnd::Value(videoModel->toDictionary()) : fnd::Value();
    // The bar is hidden on this screen: the content starts under the status bar, after the back button.
    auto content = std::make_shared<ui::View>(ui::Rect{0, 64, view()->bounds().size.width, 300});
    content->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    view()->addSubview(content);
    qxu::showPlaceholderContent(content, title,
                                {{"视频编号", textOf(record["videoId"])}, {"视频标题", textOf(record["title"])}});
    auto back = ui::Button::buttonWithType(ui::ButtonType::System);
    back->setFrame({10, 24, 60, 32});
    back->setTitle("返回", ui::ControlState::Normal);
    back->accessibilityIdentifier = "videoBack";
    back->addTarget(self<QXVideo_DetailViewController>(), &QXVideo_DetailViewController::onBack,
                    ui::ControlEvent::TouchUpInside);
    view()->addSubview(back);
}

void QXVideo_DetailViewController::onBack() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
