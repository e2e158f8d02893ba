/*
 * Keeps the latest decoded picture as an image at the screen's scale and draws it in drawRect. For
 * fill the picture is stretched to the bounds; for the aspect modes it is scaled by one factor and
 * centred. Setting a picture, clearing it and changing the scaling each ask for a redraw. pixelBox
 * turns the bounds into screen pixels, so pictures can be sized to match before they arrive.
 */
#include "platform/media/MovieView.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace media {

MovieView::MovieView() {
    setBackgroundColor(ui::Color::white(0));
    setClipsToBounds(true);
}

void MovieView::setPicture(VideoPicture picture) {
    pictureTime_ = picture.time;
    image_ = ui::Image::fromPixels(picture.width, picture.height, std::move(picture.pixels),
                                   ui::Screen::mainScreen().scale());
    setNeedsDisplay();
}

void MovieView::clearPicture() {
    // Clearing a view that shows nothing neither resets the time nor redraws.
    if (!image_) return;
    image_.reset();
    pictureTime_ = std::numeric_limits<double>::quiet_NaN();
    setNeedsDisplay();
}

std::pair<int, int> MovieView::pixelBox() const {
    double scale = ui::Screen::mainScreen().scale();
    return {static_cast<int>(std::lround(bounds().size.width * scale)),
            static_cast<int>(std::lround(bounds().size.height * scale))};
}

void MovieView::setScaling(Scaling scaling) {
    if (scaling == scaling_) return;
    scaling_ = scaling;
    setNeedsDisplay();
}

void MovieView::drawRect(const ui::Rect& rect) {
    (void)rect;
    auto* context = ui::currentGraphicsContext();
    if (!context || !image_) return;
    ui::Size box = bounds().size;
    ui::Size size = image_->size();
    if (size.width <= 0 || size.height <= 0) return;
    if (scaling_ == Scaling::fill) {
        context->drawImage(*image_, {0, 0, box.width, box.height});
        return;
    }
    // Example: a 640x360 picture in a 320x320 box gives across 0.5 and down about 0.89. Fit takes
    // 0.5 (320x180, 70 above and below), and aspectFill takes 0.89 (about 569x320, about 124 cut
    // from each side).
    double across = box.width / size.width;
    double down = box.height / size.height;
    // Covering the box, the overflow is clipped by the bounds.
    double scale = scaling_ == Scaling::aspectFill ? std::max(across, down) : std::min(across, down);
    ui::Size fitted{size.width * scale, size.height * scale};
    context->drawImage(*image_,
                       {(box.width - fitted.width) / 2, (box.height - fitted.height) / 2, fitted.width, fitted.height});
}

}  // namespace media
