/*
 * Builds the practice page's option row with 245-point content areas on a clear background.
 */
#include "questions/pages/DaTiControl.h"

namespace {
constexpr double kTextWidth = 245;
}

std::shared_ptr<DaTiControl> DaTiControl::withFrame(const ui::Rect& frame) {
    auto row = std::make_shared<DaTiControl>(frame);
    // Parts are added after `make_shared`, so the row is already owned when `addParts` runs.
    row->addParts();
    return row;
}

DaTiControl::DaTiControl(const ui::Rect& frame) : YVOptionControl(frame, kTextWidth) {
    setBackgroundColor(ui::Color::clearColor());
}
