/*
 * Computes tile frames and grid heights. For example, position 7 gives (128, 64), and 6 tiles give
 * 2 rows, or 128 points.
 */
#include "questions/grid/YVAnswerGrid.h"

ui::Rect YVAnswerGrid::frameAt(long position) {
    // Negative positions are clamped to the first tile.
    if (position < 0) position = 0;
    return {static_cast<double>(position % kPerRow) * kTile, static_cast<double>(position / kPerRow) * kTile, kTile,
            kTile};
}

double YVAnswerGrid::heightFor(long count) {
    if (count <= 0) return 0;
    // This is ceiling division: (6 + 4) / 5 = 2 rows.
    return static_cast<double>((count + kPerRow - 1) / kPerRow) * kTile;
}
