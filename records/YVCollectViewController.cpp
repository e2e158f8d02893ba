#include "records/YVCollectViewController.h"

#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVCollectViewController);

namespace {

constexpr double kRowHeight = 50;

}  // namespace

void YVCollectViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = "选择收藏夹";
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());

    auto row = ui::Button::buttonWithType(ui::ButtonType::Custom);
    row->setFrame(ui::Rect{0, 0, view()->bounds().size.width, kRowHeight});
    row->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    row->setTitle("默认收藏夹", ui::ControlState::Normal);
    row->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    row->accessibilityIdentifier = "defaultFolder";
    row->addTarget(self<YVCollectViewController>(), &YVCollectViewController::chooseDefaultFolder,
                   ui::ControlEvent::TouchUpInside);
    view()->addSubview(row);
    auto rule = std::make_shared<ui::View>(ui::Rect{0, kRowHeight, view()->bounds().size.width, 0.5});
    rule->setBackgroundColor(ui::Color::lightGrayColor());
    view()->addSubview(rule);
}

void YVCollectViewController::chooseFolder(const std::string& favoriteId) {
    fnd::Dictionary parameters{
        {"typ", typ}, {"questionId", questionId}, {"moduleId", moduleId}, {"favoriteId", favoriteId}};
    auto answered = fnd::bindToOwner<const ServerAnswer&>(this, [this](const ServerAnswer& answer) {
        if (!answer) {
            ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
            return;
        }
        if (callback) callback();
        if (auto screen = questionScreen.lock()) screen->loadOneQuestion(questionId);
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    });
    ServerRequest{"remember/addOrCancelReme", fnd::Value(parameters), ServerRequest::Road::OldStyle}.send(
        [answered](const ServerAnswer& answer) {
            // A failed transfer is told even after the chooser was left.
            if (!hasReply(answer)) ui::StatusHUD::showErrorWithStatus("收藏失败");
            else answered(answer);
        });
}
