/*
 * Maps an option's answer state to its look. markImageName joins a fixed prefix, the single or
 * multiple kind and a state word into a picture name. color picks the matching colour, and apply
 * sets both on a row's letter, text and mark. letter turns a 1-based place into a capital.
 */
#include "questions/pages/YVOptionLook.h"

#include "platform/ui/Image.h"
#include "questions/pages/YVOptionControl.h"
#include "questions/pages/YVQuestionLook.h"

std::string YVOptionLook::markImageName(YVOptionState state, bool singleChoice) {
    std::string kind = singleChoice ? "单选" : "多选";
    switch (state) {
    case YVOptionState::Chosen: return "content_选项" + kind + "选中.png";
    case YVOptionState::Right: return "content_选项" + kind + "正确.png";
    case YVOptionState::WrongPick: return "content_选项" + kind + "错误.png";
    // NotChosen, and any value not named above, gets the unchosen picture.
    default: return "content_选项" + kind + "未选中.png";
    }
}

ui::Color YVOptionLook::color(YVOptionState state) {
    switch (state) {
    case YVOptionState::Chosen: return YVQuestionLook::chosenColor();
    case YVOptionState::Right: return YVQuestionLook::rightColor();
    case YVOptionState::WrongPick: return YVQuestionLook::wrongColor();
    default: return ui::Color::blackColor();
    }
}

void YVOptionLook::apply(YVOptionControl& row, YVOptionState state, bool singleChoice) {
    ui::Color colour = color(state);
    row.tihaoLabel->setTextColor(colour);
    row.timuLabel->setTextColor(colour);
    row.imgView->setImage(ui::Image::imageNamed(markImageName(state, singleChoice)));
}

std::string YVOptionLook::letter(int counter) {
    if (counter < 1 || counter > 5) return "";
    // Counter 3 gives 'A' + 2, that is "C"; counters 1 to 5 give "A" to "E".
    return std::string(1, static_cast<char>('A' + counter - 1));
}
