/*
 * Shrinks an image with a box filter. The constructor maps each source column to an output column.
 * addRow adds each pixel's four channels into the sums of its output column, and when the output
 * row changes, flush writes the rounded means into out_. take flushes the last row and pads any
 * missing rows.
 */
#include "platform/ui/RowScaler.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::pair<int, int> coveringSize(int width, int height, Size fit) {
    if (width <= 0 || height <= 0 || fit.width <= 0 || fit.height <= 0) return {width, height};
    // The factor makes the picture just cover fit. For 4000 × 3000 and fit 400 × 400 it is
    // max(0.1, 0.1333) = 0.1333, which gives 534 × 400.
    double factor = std::max(fit.width / width, fit.height / height);
    if (factor >= 1) return {width, height};
    // A hair below a whole number stays that number.
    auto side = [factor](int length) {
        // Without the 1e-6, 3000 × 0.1333… could land just above 400 and round up to 401. Each
        // side stays between 1 and its source length.
        return std::clamp(static_cast<int>(std::ceil(length * factor - 1e-6)), 1, length);
    };
    return {side(width), side(height)};
}

RowScaler::RowScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(std::max(1, fromWidth)),
      fromHeight_(std::max(1, fromHeight)),
      toWidth_(std::clamp(toWidth, 1, fromWidth_)),
      toHeight_(std::clamp(toHeight, 1, fromHeight_)),
      columnOf_(static_cast<std::size_t>(fromWidth_)),
      columnsPerCell_(static_cast<std::size_t>(toWidth_), 0),
      sums_(static_cast<std::size_t>(toWidth_) * 4, 0) {
    for (int x = 0; x < fromWidth_; ++x) {
        // The product is computed in 64 bits so large sizes cannot overflow. From 5 columns to 2,
        // source columns 0–2 map to 0 and 3–4 map to 1, giving counts 3 and 2.
        int column = static_cast<int>(static_cast<long long>(x) * toWidth_ / fromWidth_);
        columnOf_[static_cast<std::size_t>(x)] = column;
        ++columnsPerCell_[static_cast<std::size_t>(column)];
    }
    out_.reserve(static_cast<std::size_t>(toWidth_) * static_cast<std::size_t>(toHeight_));
}

void RowScaler::addRow(const std::uint32_t* row) {
    // Rows beyond the source height are ignored.
    if (nextSourceRow_ >= fromHeight_) return;
    int target = static_cast<int>(static_cast<long long>(nextSourceRow_) * toHeight_ / fromHeight_);
    // The first row of a new output row writes out the sums of the previous one.
    if (target != outputRow_) flush();
    outputRow_ = target;
    ++nextSourceRow_;
    ++rowsInSums_;
    for (int x = 0; x < fromWidth_; ++x) {
        std::uint32_t pixel = row[x];
        std::uint64_t* cell = &sums_[static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)]) * 4];
        // Each channel has its own 64-bit sum, so sums never carry into each other.
        cell[0] += pixel >> 24;
        cell[1] += (pixel >> 16) & 0xFF;
        cell[2] += (pixel >> 8) & 0xFF;
        cell[3] += pixel & 0xFF;
    }
}

void RowScaler::flush() {
    if (rowsInSums_ == 0) return;
    for (int column = 0; column < toWidth_; ++column) {
        std::uint64_t* cell = &sums_[static_cast<std::size_t>(column) * 4];
        std::uint64_t count =
            static_cast<std::uint64_t>(columnsPerCell_[static_cast<std::size_t>(column)]) * rowsInSums_;
        // This is a rounded mean: a sum of 5 over a count of 2 gives 3.
        auto mean = [count](std::uint64_t sum) { return static_cast<std::uint32_t>((sum + count / 2) / count); };
        out_.push_back(mean(cell[0]) << 24 | mean(cell[1]) << 16 | mean(cell[2]) << 8 | mean(cell[3]));
        // The sums are zeroed for the next output row.
        std::fill(cell, cell + 4, 0);
    }
    rowsInSums_ = 0;
}

std::vector<std::uint32_t> RowScaler::take() {
    flush();
    // Rows a damaged source never gave stay transparent.
    out_.resize(static_cast<std::size_t>(toWidth_) * static_cast<std::size_t>(toHeight_), 0);
    return std::move(out_);
}

}  // namespace ui
