// A progress bar: progress 0…1 drawn in the tint colour over the track.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class ProgressView : public View {
public:
    using View::View;

    double progress() const { return progress_; }
    // Clamped to 0…1.
    void setProgress(double progress, bool animated = false);
    std::optional<Color> progressTintColor;
    std::optional<Color> trackTintColor;

    Size sizeThatFits(Size size) const override { return {size.width, 2}; }

private:
    double progress_ = 0;
};

}  // namespace ui
