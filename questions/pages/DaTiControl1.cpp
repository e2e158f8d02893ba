/*
 * Builds the timed page's option row, whose content width follows the screen: a 375-point screen
 * gives 300.
 */
#include "questions/pages/DaTiControl1.h"

#include "questions/pages/YVQuestionLook.h"

namespace {
constexpr double kMargins = 75;
}

std::shared_ptr<DaTiControl1> DaTiControl1::withFrame(const ui::Rect& frame) {
    auto row = std::make_shared<DaTiControl1>(frame);
    row->addParts();
    return row;
}

// The width is read once, at construction, so later screen size changes do not resize the row.
DaTiControl1::DaTiControl1(const ui::Rect& frame) : YVOptionControl(frame, YVQuestionLook::screenWidth() - kMargins) {}
