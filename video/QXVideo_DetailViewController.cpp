#include "video/QXVideo_DetailViewController.h"

#include "platform/netimage/URLImage.h"
#include "platform/ui/NavigationController.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailViewController);

void QXVideo_DetailViewController::outlets(ui::OutletTable<QXVideo_DetailViewController>& table) {
    table.outlet("titleLabel", &QXVideo_DetailViewController::titleLabel)
        .outlet("coverView", &QXVideo_DetailViewController::coverView)
        .action("onBack:", &QXVideo_DetailViewController::onBack);
}

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    if (!videoModel) return;
    if (auto label = titleLabel.lock(); label && !videoModel->videoTitle.isNil()) {
        label->setText(videoModel->videoTitle.stringValue());
    }
    if (auto cover = coverView.lock(); cover && !videoModel->videoScreenshot.isNil()) {
        netimage::setImageWithURL(cover, videoModel->videoScreenshot.stringValue(), cover->image());
    }
}

void QXVideo_DetailViewController::onBack(const fnd::ObjectPtr&) {
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
