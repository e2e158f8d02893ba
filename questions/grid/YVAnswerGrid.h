// The geometry of an answer grid: 64-point tiles, five to a row, without
// gaps; the tile at 0-based position p stands at ((p mod 5) × 64,
// (p div 5) × 64). A grid of n tiles is 64 points high per started row of
// five, and nothing for no tiles.
#pragma once

#include "platform/ui/Geometry.h"

class YVAnswerGrid {
public:
    static constexpr double kTile = 64;
    static constexpr long kPerRow = 5;

    static ui::Rect frameAt(long position);
    static double heightFor(long count);
};
