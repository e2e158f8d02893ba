/*
 * Shows an image, a highlighted image when highlighted, or cycles through animationImages on a
 * repeating run-loop timer. A live timer_ is what marks the view as animating. step advances
 * frame_ and counts loops, and displayedImage picks what to show from the timer, frame_ and the
 * highlight state. Every change asks for a redraw.
 */
#include "platform/ui/ImageView.h"

#include "platform/foundation/Timer.h"

QD_REGISTER_CLASS_AS(ui::ImageView, "ImageView");

namespace ui {

// Image views ignore touches unless told otherwise.
ImageView::ImageView() { userInteractionEnabled = false; }

ImageView::ImageView(const Rect& frame) : View(frame) { userInteractionEnabled = false; }

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
    userInteractionEnabled = false;
    // Sized to the image's size in points, not its pixel size.
    if (image_) setBounds({{0, 0}, image_->size()});
}

ImageView::~ImageView() {
    // Stops the run loop from calling step on a destroyed view.
    if (timer_) timer_->invalidate();
}

void ImageView::setImage(ImagePtr image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void ImageView::startAnimating() {
    // Starting again while running, or with no frames, changes nothing.
    if (animationImages.empty() || timer_) return;
    frame_ = 0;
    loops_ = 0;
    // The duration is spread over the frames: 1 second over 4 images is 0.25 seconds each; with no
    // duration each frame lasts 1/30 second.
    double perFrame = animationDuration > 0 ? animationDuration / double(animationImages.size()) : 1.0 / 30;
    timer_ = fnd::Timer::make(perFrame, true, this, &ImageView::step);
    // Added in the common run-loop modes, not only the default one.
    fnd::RunLoop::main().addTimer(timer_, fnd::RunLoopModes::common());
    setNeedsDisplay();
}

void ImageView::stopAnimating() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
    frame_ = 0;
    setNeedsDisplay();
}

void ImageView::step() {
    if (animationImages.empty()) return stopAnimating();
    // With 3 frames and a repeat count of 2, frames go 1, 2, 0 (loop 1), 1, 2, 0 (loop 2, stop). A
    // repeat count of 0 loops for ever.
    if (++frame_ >= animationImages.size()) {
        frame_ = 0;
        if (animationRepeatCount > 0 && ++loops_ >= animationRepeatCount) return stopAnimating();
    }
    setNeedsDisplay();
}

ImagePtr ImageView::displayedImage() const {
    // The bounds check covers animationImages shrinking between steps; otherwise the highlighted
    // image or the plain image is shown.
    if (timer_ && frame_ < animationImages.size()) return animationImages[frame_];
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size size) const {
    (void)size;
    auto shown = displayedImage();
    return shown ? shown->size() : Size{};
}

}  // namespace ui
