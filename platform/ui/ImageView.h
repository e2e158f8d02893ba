// An image view: shows an image (or its highlighted image) by its content
// mode, or plays a list of images as an animation on the run loop's clock:
// each image stays animationDuration / count seconds; animationRepeatCount 0
// repeats for ever. Takes no touches by default.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace fnd {
class Timer;
}

namespace ui {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(ImagePtr image);
    ~ImageView() override;

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    std::vector<ImagePtr> animationImages;
    double animationDuration = 0;  // 0: a thirtieth of a second per image
    int animationRepeatCount = 0;
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != nullptr; }

    // What is shown now: the current animation frame, else the (highlighted) image.
    ImagePtr displayedImage() const;
    Size sizeThatFits(Size size) const override;

private:
    void step();

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    std::shared_ptr<fnd::Timer> timer_;
    std::size_t frame_ = 0;
    int loops_ = 0;
};

}  // namespace ui
