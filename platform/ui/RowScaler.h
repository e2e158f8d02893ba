// Shrinks a picture handed over row by row, top to bottom, to a smaller
// size with a box filter, so that a decoder never holds more of a large
// picture than one row of it (premultiplied ARGB, 32 bits a pixel).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

// The size, aspect kept, of the smallest copy of a width × height picture
// that still covers `fit` (in pixels) in both directions; the picture's own
// size when it is no larger or `fit` is empty. Never larger than the picture.
std::pair<int, int> coveringSize(int width, int height, Size fit);

class RowScaler {
public:
    // `toWidth` × `toHeight` is at most `fromWidth` × `fromHeight` in each direction.
    RowScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // The next source row, `fromWidth` pixels.
    void addRow(const std::uint32_t* row);
    // The shrunk pixels, once every source row was added.
    std::vector<std::uint32_t> take();

private:
    void flush();

    int fromWidth_, fromHeight_, toWidth_, toHeight_;
    int nextSourceRow_ = 0;
    int outputRow_ = 0;
    int rowsInSums_ = 0;
    std::vector<int> columnOf_;        // source column → output column
    std::vector<int> columnsPerCell_;  // source columns per output column
    std::vector<std::uint64_t> sums_;  // four channels per output column
    std::vector<std::uint32_t> out_;
};

}  // namespace ui
