// An image context (UIGraphicsBeginImageContextWithOptions): a bitmap of the
// given size in points at a scale, current for drawing while it lives; its
// image can be taken at any time.
//
//   ui::ImageContext context({100, 100}, false, 1);
//   image->drawInRect({0, 0, 100, 100});
//   auto small = context.image();
#pragma once

#include <memory>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace ui {

class ImageContext {
public:
    // scale 0 means the main screen's scale. Transparent unless opaque (then white).
    ImageContext(Size size, bool opaque = false, double scale = 0);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    GraphicsContext& context() { return *context_; }
    // What has been drawn so far.
    ImagePtr image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<GraphicsContext> context_;
};

}  // namespace ui
