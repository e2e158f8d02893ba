/*
 * Builds the read-only page's option row: 245-point content areas on a white background.
 */
#include "questions/pages/DaTiControl3.h"

namespace {
constexpr double kTextWidth = 245;
}

std::shared_ptr<DaTiControl3> DaTiControl3::withFrame(const ui::Rect& frame) {
    auto row = std::make_shared<DaTiControl3>(frame);
    row->addParts();
    return row;
}

// The width matches DaTiControl, and only the background differs.
DaTiControl3::DaTiControl3(const ui::Rect& frame) : YVOptionControl(frame, kTextWidth) {
    setBackgroundColor(ui::Color::whiteColor());
}
