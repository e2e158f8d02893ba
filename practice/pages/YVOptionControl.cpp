#include "practice/pages/YVOptionControl.h"

#include "platform/ui/Image.h"
#include "practice/pages/YVQuestionLook.h"
#include "practice/pages/YVQuestionPicture.h"

namespace {

// The mark and the lettered circle stand level with the middle of the
// text's first line (a 17-point line is about 27 points tall with its margin).
constexpr double kMarkX = 15;
constexpr double kMarkY = 4.5;
constexpr double kMarkSize = 18;
constexpr double kLetterX = 38;
constexpr double kLetterY = 2.5;
constexpr double kLetterSize = 22;
constexpr double kLetterFontSize = 13;

}  // namespace

YVOptionControl::YVOptionControl(const ui::Rect& frame, double textWidth) : ui::Control(frame), textWidth_(textWidth) {
    imgView = std::make_shared<ui::ImageView>(ui::Rect{kMarkX, kMarkY, kMarkSize, kMarkSize});
    imgView->setImage(ui::Image::imageNamed("content_题号-已做_pressed.png"));

    tihaoLabel = std::make_shared<ui::Label>(ui::Rect{kLetterX, kLetterY, kLetterSize, kLetterSize});
    tihaoLabel->setText("A");
    tihaoLabel->setFont(YVQuestionLook::font(kLetterFontSize));
    tihaoLabel->setTextAlignment(ui::TextAlignment::Center);
    // The letter sits in a circle of its own colour (the page colours both).
    tihaoLabel->layer().setCornerRadius(kLetterSize / 2);
    tihaoLabel->layer().setBorderWidth(1);

    timuLabel = std::make_shared<ui::Label>(ui::Rect{kTextX, 0, textWidth, kMarkSize});
    timuLabel->setNumberOfLines(0);
    timuLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    timuLabel->setFont(YVQuestionLook::font(YVQuestionLook::kTextSize));

    egoImgBtn = std::make_shared<netimage::URLImageButton>();
    egoImgBtn->setFrame({kTextX, 0, textWidth, kPictureHeight});
    egoImgBtn->setPlaceholderImage(ui::Image::imageNamed("image_advert_default-640.png"));
    egoImgBtn->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    egoImgBtn->contentVerticalAlignment = ui::ContentVerticalAlignment::Top;
    egoImgBtn->userInteractionEnabled = false;
    YVQuestionPicture::fitIntoButton(*egoImgBtn);
}

void YVOptionControl::addParts() {
    addSubview(imgView);
    addSubview(tihaoLabel);
    addSubview(timuLabel);
    addSubview(egoImgBtn);
}
