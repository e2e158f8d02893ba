/*
 * Creates the four parts of an option row at fixed places but does not attach them. The
 * constructor only makes the mark, letter, text label and picture button. addParts, called once
 * the row is owned, adds them in that order, so the picture lies above the text. Text and picture
 * share the x of kTextX and the width passed in; the picture starts 140 high.
 */
#include "questions/pages/YVOptionControl.h"

#include "platform/ui/Image.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/pages/YVQuestionPicture.h"

namespace {

constexpr double kMarkX = 15;
constexpr double kLetterX = 40;
constexpr double kPartSize = 18;

}  // namespace

YVOptionControl::YVOptionControl(const ui::Rect& frame, double textWidth) : ui::Control(frame), textWidth_(textWidth) {
    imgView = std::make_shared<ui::ImageView>(ui::Rect{kMarkX, 0, kPartSize, kPartSize});
    imgView->setImage(ui::Image::imageNamed("content_题号-已做_pressed.png"));

    tihaoLabel = std::make_shared<ui::Label>(ui::Rect{kLetterX, 0, kPartSize, kPartSize});
    tihaoLabel->setText("A");
    tihaoLabel->setFont(YVQuestionLook::font(YVQuestionLook::kTextSize));

    timuLabel = std::make_shared<ui::Label>(ui::Rect{kTextX, 0, textWidth, kPartSize});
    // Zero lines lets the text wrap without limit; the option list later sets the label's height
    // from the measured text.
    timuLabel->setNumberOfLines(0);
    timuLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    timuLabel->setFont(YVQuestionLook::font(YVQuestionLook::kTextSize));

    egoImgBtn = std::make_shared<netimage::URLImageButton>();
    egoImgBtn->setFrame({kTextX, 0, textWidth, kPictureHeight});
    egoImgBtn->setPlaceholderImage(ui::Image::imageNamed("image_advert_default-640.png"));
    egoImgBtn->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    egoImgBtn->contentVerticalAlignment = ui::ContentVerticalAlignment::Top;
    // With interaction off, a tap on the picture falls through to the row, so the row's own action
    // still fires.
    egoImgBtn->userInteractionEnabled = false;
    YVQuestionPicture::fitIntoButton(*egoImgBtn);
}

void YVOptionControl::addParts() {
    addSubview(imgView);
    addSubview(tihaoLabel);
    addSubview(timuLabel);
    addSubview(egoImgBtn);
}
