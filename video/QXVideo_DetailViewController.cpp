#include "video/QXVideo_DetailViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailViewController);

void QXVideo_DetailViewController::outlets(ui::OutletTable<QXVideo_DetailViewController>& table) {
    table.outlet("titleLabel", &QXVideo_DetailViewController::titleLabel)
        .outlet("idLabel", &QXVideo_DetailViewController::idLabel)
        .outlet("tipContentView", &QXVideo_DetailViewController::tipContentView);
}

QXVideo_DetailViewController::~QXVideo_DetailViewController() {
    if (player) player->moviePlayer()->stop();
}

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    auto record = video();
    std::string title = record ? textfields::textOrEmpty(record->videoTitle) : "";
    if (auto tip = tipContentView.lock()) tip->setText(fnd::format("即将播放: %@", title));
    if (auto label = titleLabel.lock()) label->setText(title);
    if (auto label = idLabel.lock())
        label->setText("视频编号：" + (record ? textfields::textOrEmpty(record->videoId) : std::string()));

    player = JWVideoPlayerController::create();
    player->dimissCompleteBlock = fnd::bindToOwner<>(this, &QXVideo_DetailViewController::playerDismissed);
    addChildViewController(player);
    view()->addSubview(player->view());
    player->didMoveToParentViewController(self<QXVideo_DetailViewController>());
    layOutPlayer();
    player->view()->setHidden(true);
    requestWebService();
}

void QXVideo_DetailViewController::requestWebService() {
    auto record = video();
    std::string videoId = record ? textfields::textOrEmpty(record->videoId) : "";
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        videoId,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(this, &QXVideo_DetailViewController::detailAnswered));
}

void QXVideo_DetailViewController::detailAnswered(const std::shared_ptr<QXHttpObject>& envelope) {
    if (envelope && envelope->isValid()) {
        if (auto detail = envelope->data.objectAs<QXVideoDetailModel>()) model = detail;
    } else {
        showHUDWithText(envelope ? textfields::textOrEmpty(envelope->respDesc) : std::string());
    }
    if (auto tip = tipContentView.lock()) tip->removeFromSuperview();
    updateUserInterface();
}

void QXVideo_DetailViewController::updateUserInterface() {
    if (model && model->video) {
        if (auto label = titleLabel.lock()) label->setText(textfields::textOrEmpty(model->video->videoTitle));
    }
    player->view()->setHidden(false);
    if (model && model != player->videoModel()) {
        player->setVideoModel(model);
        return;
    }
    // No record to play: only the top bar with its close button stays.
    auto control = player->videoControl();
    if (!control) return;
    control->setHidden(false);
    if (control->topBar) control->topBar->setHidden(false);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{
             control->zanButton, control->favButton, control->shareButton, control->acuityButton, control->tipBar,
             control->acuityBar, control->bottomBar}) {
        if (view) view->setHidden(true);
    }
}

void QXVideo_DetailViewController::layOutPlayer() {
    if (!player) return;
    ui::Rect bounds = view()->bounds();
    if (player->isFullscreenMode) player->view()->setFrame(bounds);
    else player->view()->setFrame({{0, kPlayerTop}, {bounds.size.width, kPlayerHeight}});
}

void QXVideo_DetailViewController::willAnimateRotationToInterfaceOrientation(long orientation, double) {
    if (!player) return;
    player->isFullscreenMode = ui::InterfaceOrientation::isLandscape(orientation);
    layOutPlayer();
    player->updateUserInterface();
}

void QXVideo_DetailViewController::playerDismissed() {
    if (player) {
        player->cancelObserver();
        player->view()->removeFromSuperview();
        player->removeFromParentViewController();
    }
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
