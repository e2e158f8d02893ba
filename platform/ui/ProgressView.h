// A progress bar: progress 0…1 drawn in the tint colour over the track.
#pragma once

#include "platform/ui/View.h"

namespace ui {

// Takes View's constructors unchanged.
class ProgressView : public View {
public:
    using View::View;

    double progress() const { return progress_; }
    // Clamped to 0…1.
    void setProgress(double progress, bool animated = false);
    // No value means that no colour has been set for the filled part.
    const std::optional<Color>& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(std::optional<Color> value) { setDrawn(progressTintColor_, std::move(value)); }
    const std::optional<Color>& trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(std::optional<Color> value) { setDrawn(trackTintColor_, std::move(value)); }

    // Always 2 points high. The width asked for is returned as it is.
    Size sizeThatFits(Size size) const override { return {size.width, 2}; }

private:
    std::optional<Color> progressTintColor_;
    std::optional<Color> trackTintColor_;
    // Starts at 0; setProgress keeps it within 0…1.
    double progress_ = 0;
};

}  // namespace ui
