// The exam-region chooser's grid: two areas of three 85 × 33 buttons to a
// row, rows 50 apart below a 42-point heading, with four equal gaps across
// the width. Plain geometry, so the screen only places what it is told.
#pragma once

#include "platform/ui/Geometry.h"

namespace kaoqulayout {

inline constexpr double kButtonWidth = 85;
inline constexpr double kButtonHeight = 33;
inline constexpr double kRowPitch = 50;
inline constexpr double kHeading = 42;

// The gap between buttons and at both edges: (W − 255) / 4.
double gap(double width);
// Rows for n buttons: ceil(n / 3).
long rows(long count);
// The candidate's area: 50 · rows + 75; the offered regions' area: 50 · rows + 25.
double upperHeight(long chosen);
double lowerHeight(long offered);
// Slot k of an area: column k mod 3, row floor(k / 3).
ui::Rect slotFrame(long index, double width);
// Where the copy of a newly added region flies: the centre of slot u of the
// candidate's area, u being the number of regions chosen before.
ui::Point copyTarget(long chosenBefore, double width);

}  // namespace kaoqulayout
