// A crop view: a picture fitted into the view's bounds (aspect fit) under a
// frame of a fixed width-to-height ratio. The frame starts as the largest
// frame of that ratio inside the picture, centred; a drag moves it, never
// past the picture's edges. croppedImage() is the picture cut to the frame,
// in the picture's own pixels (so a picture that is never shown is cut by
// the starting frame). The view's outer border is its layer's; the frame's
// border width is cropBorderWidth.
#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

class PanGestureRecognizer;

class CropView : public View {
public:
    CropView(const Rect& frame, ImagePtr image, double ratio);

    const ImagePtr& image() const { return image_; }
    double ratio() const { return ratio_; }
    // Puts the frame back to its start.
    void setRatio(double ratio);

    double cropBorderWidth() const { return cropBorderWidth_; }
    void setCropBorderWidth(double width);
    const Color& cropBorderColor() const { return cropBorderColor_; }
    void setCropBorderColor(const Color& color);

    // The frame in the picture's pixels.
    const Rect& cropRect() const { return cropRect_; }
    // Moves the frame to `rect`'s origin (pixels), kept inside the picture.
    void setCropOrigin(Point origin);
    // Moves the frame by a distance in the view's points.
    void moveCropRectBy(Point offset);
    // The picture cut to the frame; nothing without a picture.
    ImagePtr croppedImage() const;

    // Where the picture and the frame are drawn, in the view's points.
    Rect imageRectInView() const;
    Rect cropRectInView() const;

    // The largest rect of `ratio` (width ÷ height) inside `size`, centred.
    static Rect centredRectOfRatio(Size size, double ratio);

    void drawRect(const Rect& rect) override;
    bool drawsContent() const override { return true; }
    ViewPtr hitTest(Point point, const std::shared_ptr<Event>& event) override;

private:
    Size pixelSize() const;
    // View points per picture pixel.
    double displayScale() const;
    void installPan();
    void panned(const std::shared_ptr<PanGestureRecognizer>& pan);

    ImagePtr image_;
    double ratio_;
    double cropBorderWidth_ = 2;
    Color cropBorderColor_ = Color::whiteColor();
    Rect cropRect_;
    std::shared_ptr<PanGestureRecognizer> pan_;
};

}  // namespace ui
