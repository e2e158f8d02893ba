/*
 * Gives drawing code a Cairo bitmap to draw into, sized in points times a scale, and turns what
 * was drawn into an Image. createSurface chooses the pixel memory. The constructor builds the
 * surface and a cairo_t, applies the scale, and pushes a GraphicsContext over that cairo_t as the
 * current one. image() can be called at any time while the context lives, and copies the surface's
 * rows into an Image with the same scale.
 */
#include "platform/ui/ImageContext.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "platform/ui/PixelMemory.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {

// Cairo tells user data apart by this key's address alone; its contents are never read.
const cairo_user_data_key_t kPixelMemoryKey{};

// A screen-sized surface draws into huge pages (PixelMemory), which live as
// long as the surface does, whoever holds the last reference to it.
cairo_surface_t* createSurface(int width, int height) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // A non-positive stride means Cairo rejects the width; such sizes, and buffers too small to
    // benefit from huge pages, get an ordinary Cairo surface.
    if (stride <= 0 || !PixelMemory::worthIt(bytes))
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto pixels = PixelMemory::allocate(bytes);
    if (!pixels) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels->data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    // The destroy callback deletes the PixelMemory when Cairo drops the surface's last reference.
    // If registering fails, `pixels` still owns the memory and frees it on return.
    if (cairo_surface_set_user_data(surface, &kPixelMemoryKey, pixels.get(), [](void* memory) {
            delete static_cast<PixelMemory*>(memory);
        }) != CAIRO_STATUS_SUCCESS) {
        // The surface could not keep its pixels alive: it must not draw into them.
        cairo_surface_destroy(surface);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    // Ownership now belongs to the surface's destroy callback; without this the memory would be
    // freed twice.
    pixels.release();
    return surface;
}

}  // namespace

struct ImageContext::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    double scale = 1;
    ~Impl() {
        if (cairo) cairo_destroy(cairo);
        if (surface) cairo_surface_destroy(surface);
    }
};

ImageContext::ImageContext(Size size, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    // A scale of 0 or below means the main screen's scale.
    impl_->scale = scale > 0 ? scale : Screen::mainScreen().scale();
    // Rounds up, and negative sizes become 0: 10.3 points at scale 2 gives ceil(20.6) = 21 pixels.
    int width = std::max(0, static_cast<int>(std::ceil(size.width * impl_->scale)));
    int height = std::max(0, static_cast<int>(std::ceil(size.height * impl_->scale)));
    impl_->surface = createSurface(width, height);
    impl_->cairo = cairo_create(impl_->surface);
    // Painted before cairo_scale, so the white fills every pixel regardless of the scale.
    if (opaque) {
        cairo_set_source_rgb(impl_->cairo, 1, 1, 1);
        cairo_paint(impl_->cairo);
    }
    // From here on, drawing coordinates are points; Cairo multiplies them by the scale.
    cairo_scale(impl_->cairo, impl_->scale, impl_->scale);
    context_ = std::make_unique<GraphicsContext>(impl_->cairo);
    GraphicsContext::push(context_.get());
}

// The GraphicsContext made over impl_'s cairo_t goes first, before Impl destroys the cairo_t and
// the surface.
ImageContext::~ImageContext() { context_.reset(); }

ImagePtr ImageContext::image() const {
    // Writes pending drawing into the surface's memory before it is read.
    cairo_surface_flush(impl_->surface);
    int width = cairo_image_surface_get_width(impl_->surface);
    int height = cairo_image_surface_get_height(impl_->surface);
    int stride = cairo_image_surface_get_stride(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Copied row by row because the stride may be wider than width × 4 bytes; the Image's pixels
    // are packed without padding.
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), data + y * stride,
                    static_cast<std::size_t>(width) * 4);
    }
    return Image::fromPixels(width, height, std::move(pixels), impl_->scale);
}

}  // namespace ui
