#include "shell/YVWelcomeView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

QD_REGISTER_CLASS(YVWelcomeView);

namespace {

// Flexible left margin, width, height and bottom margin.
constexpr ui::Autoresizing::Mask kKeepTopRight = 0x33;

}  // namespace

std::shared_ptr<YVWelcomeView> YVWelcomeView::initWithFrame(const ui::Rect& frame) {
    auto view = std::make_shared<YVWelcomeView>(frame);
    view->creatImageView();
    return view;
}

void YVWelcomeView::creatImageView() {
    imageView = std::make_shared<ui::ImageView>(ui::Screen::mainScreen().bounds());
    imageView->accessibilityIdentifier = "welcomePicture";
    addSubview(imageView);

    btn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    btn->setFrame({230, 30, 70, 37});
    btn->autoresizingMask = kKeepTopRight;
    btn->setImage(ui::Image::imageNamed("tiaoguo.png"), ui::ControlState::Normal);
    btn->setTitle("5767", ui::ControlState::Normal);
    btn->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    btn->accessibilityIdentifier = "welcomeSkip";
    // The picture takes the button's whole width, so the title has none left:
    // it is kept but never shows.
    btn->titleLabel()->setClipsToBounds(true);
    addSubview(btn);
    // The picture's view gets its size now, so the seconds keep their place in it.
    btn->layoutIfNeeded();

    timerLable = std::make_shared<ui::Label>(ui::Rect{48, 0, 21, 37});
    timerLable->setText("5");
    timerLable->setTextColor(ui::Color::whiteColor());
    timerLable->autoresizingMask = kKeepTopRight;
    timerLable->accessibilityIdentifier = "welcomeSeconds";
    btn->imageView()->addSubview(timerLable);
}
