// The row that shows one option of a question and takes the candidate's tap.
// It only builds its parts; the page sets the row's frame, letter, text or
// picture, mark and colours, and attaches its own action (touch up inside).
// A tap anywhere on the row, its picture included, reaches that action.
//
//   imgView     the mark at the left (15, 0, 18, 18)
//   tihaoLabel  the option letter (40, 0, 18, 18) at 17 points, "A" at first
//   timuLabel   the option text (65, 0, textWidth, 18), any number of lines
//   egoImgBtn   the option picture (65, 0, textWidth, 140); takes no touches
//
// The three pages' rows differ only in the width of the text and picture
// areas and in their background (DaTiControl, DaTiControl1, DaTiControl3).
#pragma once

#include <memory>

#include "platform/netimage/URLImage.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "questions/records/YVQuestionTitleAnswer.h"

class YVOptionControl : public ui::Control {
public:
    static constexpr double kTextX = 65;
    static constexpr double kRowHeight = 43;
    static constexpr double kPictureHeight = 140;

    std::shared_ptr<ui::ImageView> imgView;
    std::shared_ptr<ui::Label> tihaoLabel;
    std::shared_ptr<ui::Label> timuLabel;
    std::shared_ptr<netimage::URLImageButton> egoImgBtn;
    // The option part the row stands for; set by the page.
    YVQuestionTitleAnswerPtr answer;

    // The width of the text and picture areas.
    double textWidth() const { return textWidth_; }

protected:
    YVOptionControl(const ui::Rect& frame, double textWidth);
    // Adds the four parts, in the order mark, letter, text, picture (after
    // construction: a view takes subviews once it is owned).
    void addParts();

private:
    double textWidth_;
};
