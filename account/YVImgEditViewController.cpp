/*
 * Builds the crop screen. The crop view fills the view above a strip kButtonHeight high. The
 * confirm button goes onto the key window at each appearance and comes off at each disappearance.
 * submit hands the cropped image to the delegate and goes back.
 */
#include "account/YVImgEditViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TargetAction.h"
#include "platform/ui/Window.h"

QD_REGISTER_CLASS(YVImgEditViewController);

void YVImgEditViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = "图片编辑";
    view()->setBackgroundColor(ui::Color::whiteColor());
    ui::Rect bounds = view()->bounds();
    // img and ratio must be set before the view loads, because they are read only here.
    cropView_ =
        std::make_shared<ui::CropView>(ui::Rect{0, 0, bounds.width(), bounds.height() - kButtonHeight}, img, ratio);
    cropView_->layer().setBorderWidth(1.0);
    cropView_->layer().setBorderColor(ui::Color::darkGrayColor());
    cropView_->setCropBorderWidth(2.0);
    cropView_->accessibilityIdentifier = "imgEditCrop";
    view()->addSubview(cropView_);
}

void YVImgEditViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    auto window = ui::Application::sharedApplication()->keyWindow();
    // Without a key window the screen shows no confirm button.
    if (!window) return;
    double width = ui::Screen::mainScreen().bounds().width();
    // The button sits on the window's bottom edge at full screen width, over the strip the crop
    // view leaves free.
    button_ =
        std::make_shared<ui::Button>(ui::Rect{0, window->bounds().height() - kButtonHeight, width, kButtonHeight});
    button_->setBackgroundImage(ui::Image::imageNamed("bottomImg.png"), ui::ControlState::Normal);
    button_->setTitle("确定", ui::ControlState::Normal);
    button_->setTitleColor(ui::Color::darkGrayColor(), ui::ControlState::Normal);
    button_->accessibilityIdentifier = "imgEditSubmit";
    button_->addTarget(self<YVImgEditViewController>(), "submit:", &YVImgEditViewController::submit,
                       ui::ControlEvent::TouchUpInside);
    window->addSubview(button_);
}

void YVImgEditViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The button belongs to the window, not to this view, so it must come off here or it would
    // stay over the next screen.
    if (button_) button_->removeFromSuperview();
    button_.reset();
}

void YVImgEditViewController::submit() {
    // With no live delegate nothing is handed over, but the screen still goes back.
    if (auto listener = delegate.lock(); listener && cropView_)
        listener->submitBackGroundImg(cropView_->croppedImage());
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
