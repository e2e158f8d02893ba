/*
 * Pure geometry for the chooser's grid, taking the view width and counts and returning sizes,
 * slots and points, with no state.
 */
#include "account/KaoQuLayout.h"

namespace kaoqulayout {

// For a width of 375: (375 − 255) / 4 = 30.
double gap(double width) { return (width - 3 * kButtonWidth) / 4; }

// Integer ceiling: 4 buttons give (4 + 2) / 3 = 2 rows; 0 or a negative count gives 0.
long rows(long count) { return count <= 0 ? 0 : (count + 2) / 3; }

double upperHeight(long chosen) { return kRowPitch * static_cast<double>(rows(chosen)) + 75; }

double lowerHeight(long offered) { return kRowPitch * static_cast<double>(rows(offered)) + 25; }

ui::Rect slotFrame(long index, double width) {
    const double g = gap(width);
    const double column = static_cast<double>(index % 3);
    const double row = static_cast<double>(index / 3);
    // Slot 4 at width 375 is column 1, row 1, so x = 30 + 115 = 145 and y = 42 + 50 = 92.
    return {g + column * (kButtonWidth + g), kHeading + kRowPitch * row, kButtonWidth, kButtonHeight};
}

ui::Point copyTarget(long chosenBefore, double width) { return slotFrame(chosenBefore, width).center(); }

}  // namespace kaoqulayout
