// Where a player draws: the current picture on black, fitted inside the
// bounds (aspect kept), covering them (aspect kept, cropped) or stretched
// to them, as its scaling says. The picture comes already scaled to the
// view's pixels, so drawing it is a copy.
#pragma once

#include <cmath>
#include <limits>
#include <memory>

#include "platform/media/MediaSource.h"
#include "platform/ui/View.h"

namespace ui {
class Image;
}

namespace media {

class MovieView : public ui::View {
public:
    MovieView();
    std::string className() const override { return "MPMovieView"; }

    void setPicture(VideoPicture picture);
    // Nothing shown any more (a new source, stop, failure).
    void clearPicture();
    // The time of the picture shown, NaN when none.
    double pictureTime() const { return pictureTime_; }
    // The box in pixels the pictures should be scaled to.
    std::pair<int, int> pixelBox() const;
    Scaling scaling() const { return scaling_; }
    void setScaling(Scaling scaling);

    void drawRect(const ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::shared_ptr<ui::Image> image_;
    double pictureTime_ = std::numeric_limits<double>::quiet_NaN();
    Scaling scaling_ = Scaling::aspectFit;
};

}  // namespace media
