// The screen the application shows on: 320 × 568 points at scale 2 unless a
// test (or the window host) sets another size.
#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

class Screen {
public:
    static Screen& mainScreen();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    void setSize(Size size) { size_ = size; }
    void setScale(double scale) { scale_ = scale; }
    // Back to 320 × 568 @2.
    void reset();

private:
    Screen() = default;
    Size size_{320, 568};
    double scale_ = 2;
};

}  // namespace ui
