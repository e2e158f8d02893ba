#include "video/QXVideo_DetailViewController.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailViewController);

void QXVideo_DetailViewController::outlets(ui::OutletTable<QXVideo_DetailViewController>& table) {
    table.outlet("titleLabel", &QXVideo_DetailViewController::titleLabel)
        .outlet("coverView", &QXVideo_DetailViewController::coverView)
        .outlet("idLabel", &QXVideo_DetailViewController::idLabel)
        .action("onBack:", &QXVideo_DetailViewController::onBack);
}

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    auto video = std::dynamic_pointer_cast<QXVideoModel>(videoModel);
    if (!video) return;
    if (auto label = titleLabel.lock()) label->setText(textfields::textOrEmpty(video->videoTitle));
    if (auto label = idLabel.lock()) label->setText("视频编号：" + textfields::textOrEmpty(video->videoId));
    std::string cover = textfields::textOrEmpty(video->videoScreenshot);
    if (auto view = coverView.lock(); view && !cover.empty()) netimage::setImageWithURL(view, cover, view->image());
}

void QXVideo_DetailViewController::onBack(const fnd::ObjectPtr&) {
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
