/*
 * Shows a picture scaled to fit inside the view's bounds, with a crop frame of fixed
 * width-to-height ratio over it. The frame is stored in the picture's own pixels, so it is valid
 * before any layout. displayScale and imageRectInView map it into view points for drawing.
 * Everything outside the frame is shaded. A pan recognizer, added on the first hit test once the
 * view is owned by a shared pointer, turns each drag's point distance into pixels and moves the
 * frame through setCropOrigin, which keeps the frame inside the picture. croppedImage cuts the
 * picture by that pixel frame.
 */
#include "platform/ui/CropView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TargetAction.h"

namespace ui {

namespace {

// The dimming over the picture outside the frame.
const Color kOutsideShade = Color::white(0, 0.45);

}  // namespace

// A ratio of zero or less falls back to 1, a square frame. The starting frame is computed from the
// picture's pixels, not the view's bounds.
CropView::CropView(const Rect& frame, ImagePtr image, double ratio)
    : View(frame), image_(std::move(image)), ratio_(ratio > 0 ? ratio : 1) {
    setClipsToBounds(true);
    setBackgroundColor(Color::blackColor());
    cropRect_ = centredRectOfRatio(pixelSize(), ratio_);
}

// Example: a 400×300 picture at ratio 2 gives width 400 and height 200, which fits, so the result
// is {0, 50, 400, 200}. At ratio 0.5 the height would be 800, so it is capped at 300 and the width
// becomes 150, giving {125, 0, 150, 300}. A zero-sized picture or a ratio of zero or less gives an
// empty rect.
Rect CropView::centredRectOfRatio(Size size, double ratio) {
    if (size.width <= 0 || size.height <= 0 || ratio <= 0) return {};
    double width = size.width;
    double height = std::floor(width / ratio);
    if (height > size.height) {
        height = size.height;
        width = std::floor(height * ratio);
    }
    return {std::floor((size.width - width) / 2), std::floor((size.height - height) / 2), width, height};
}

// Without a picture the size is zero, which makes displayScale 0 and the starting frame empty.
Size CropView::pixelSize() const {
    return image_ ? Size{double(image_->pixelWidth()), double(image_->pixelHeight())} : Size{};
}

// Any dragged position is dropped, because the frame is re-centred at the largest size of the new
// ratio.
void CropView::setRatio(double ratio) {
    ratio_ = ratio > 0 ? ratio : 1;
    cropRect_ = centredRectOfRatio(pixelSize(), ratio_);
    setNeedsDisplay();
}

void CropView::setCropBorderWidth(double width) {
    // The equality checks here and in the colour setter avoid a redraw when nothing changes.
    if (cropBorderWidth_ == width) return;
    cropBorderWidth_ = width;
    setNeedsDisplay();
}

void CropView::setCropBorderColor(const Color& color) {
    if (cropBorderColor_ == color) return;
    cropBorderColor_ = color;
    setNeedsDisplay();
}

// The origin is rounded to whole pixels and clamped so the frame stays inside the picture;
// std::max keeps the upper bound from falling below 0. Example: a 400×300 picture with a 200×200
// frame allows x in 0…200 and y in 0…100, so (250.4, −3) becomes (200, 0).
void CropView::setCropOrigin(Point origin) {
    Size size = pixelSize();
    double x = std::clamp(std::round(origin.x), 0.0, std::max(0.0, size.width - cropRect_.width()));
    double y = std::clamp(std::round(origin.y), 0.0, std::max(0.0, size.height - cropRect_.height()));
    if (x == cropRect_.minX() && y == cropRect_.minY()) return;
    cropRect_ = {x, y, cropRect_.width(), cropRect_.height()};
    setNeedsDisplay();
}

// Point distances are divided by points-per-pixel to give pixels: at scale 0.5, a 10-point drag
// moves the frame 20 pixels. A scale of 0, from no picture or zero-sized bounds, is ignored so
// nothing is divided by zero.
void CropView::moveCropRectBy(Point offset) {
    double scale = displayScale();
    if (scale <= 0) return;
    setCropOrigin({cropRect_.minX() + offset.x / scale, cropRect_.minY() + offset.y / scale});
}

ImagePtr CropView::croppedImage() const {
    if (!image_ || cropRect_.isEmpty()) return nullptr;
    return image_->imageInRect(cropRect_);
}

// Aspect fit takes the smaller of the two ratios. Example: 200×200 bounds and a 400×300 picture
// give min(0.5, 0.667) = 0.5, so the picture is drawn at 200×150.
double CropView::displayScale() const {
    Size size = pixelSize();
    if (size.width <= 0 || size.height <= 0) return 0;
    return std::min(bounds().width() / size.width, bounds().height() / size.height);
}

// The picture is centred in the bounds; in the example above it sits at {0, 25, 200, 150}.
Rect CropView::imageRectInView() const {
    Size size = pixelSize();
    double scale = displayScale();
    double width = size.width * scale;
    double height = size.height * scale;
    return {(bounds().width() - width) / 2, (bounds().height() - height) / 2, width, height};
}

Rect CropView::cropRectInView() const {
    Rect picture = imageRectInView();
    double scale = displayScale();
    return {picture.minX() + cropRect_.minX() * scale, picture.minY() + cropRect_.minY() * scale,
            cropRect_.width() * scale, cropRect_.height() * scale};
}

// The shading is four bands. The top and bottom bands span the whole picture width; the left and
// right bands span only the frame's height, so no area is shaded twice and darkened more.
void CropView::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context || !image_) return;
    Rect picture = imageRectInView();
    Rect frame = cropRectInView();
    context->drawImage(*image_, picture);
    context->setFillColor(kOutsideShade);
    context->fillRect({picture.minX(), picture.minY(), picture.width(), frame.minY() - picture.minY()});
    context->fillRect({picture.minX(), frame.maxY(), picture.width(), picture.maxY() - frame.maxY()});
    context->fillRect({picture.minX(), frame.minY(), frame.minX() - picture.minX(), frame.height()});
    context->fillRect({frame.maxX(), frame.minY(), picture.maxX() - frame.maxX(), frame.height()});
    if (cropBorderWidth_ > 0) {
        context->setStrokeColor(cropBorderColor_);
        context->setLineWidth(cropBorderWidth_);
        // A stroke is centred on its path. Insetting by half the line width keeps the whole border
        // inside the frame: a width of 2 gives an inset of 1 and a path 2 points smaller in each
        // dimension.
        double inset = cropBorderWidth_ / 2;
        context->strokeRect({frame.minX() + inset, frame.minY() + inset, frame.width() - cropBorderWidth_,
                             frame.height() - cropBorderWidth_});
    }
}

// The recognizer is installed here rather than in the constructor, because installPan needs
// weak_from_this, and that works only once a shared pointer owns the view.
ViewPtr CropView::hitTest(Point point, const std::shared_ptr<Event>& event) {
    installPan();
    return View::hitTest(point, event);
}

void CropView::installPan() {
    // An expired weak_from_this means no shared pointer owns the view yet, so installation waits
    // for a later hit test. A non-null pan_ means it is already installed.
    if (pan_ || weak_from_this().expired()) return;
    pan_ = std::make_shared<PanGestureRecognizer>();
    auto weak = weakSelf<CropView>();
    std::weak_ptr<PanGestureRecognizer> weakPan = pan_;
    // The action holds weak pointers to both objects. The view owns the recognizer, so strong
    // captures would form a cycle that keeps both alive.
    pan_->addTarget(TargetAction::block(
        [weak, weakPan](const fnd::ObjectPtr&) {
            auto self = weak.lock();
            auto pan = weakPan.lock();
            if (self && pan) self->panned(pan);
        },
        "panned:"));
    addGestureRecognizer(pan_);
}

// Resetting the translation to zero after each move makes the next callback report only the
// distance moved since this one, so moves do not add up twice.
void CropView::panned(const std::shared_ptr<PanGestureRecognizer>& pan) {
    auto self = this->self<View>();
    moveCropRectBy(pan->translationInView(self));
    pan->setTranslation({0, 0}, self);
}

}  // namespace ui
