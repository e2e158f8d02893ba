// The whole screen drawn into an image kept from frame to frame, at the
// scale a window host draws it (no PNG encoding): what a frame costs the
// benchmarks that time one.
#pragma once

#include <cairo.h>

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

namespace bench {

class ScreenImage {
public:
    explicit ScreenImage(double scale) : scale_(scale) {
        ui::Size size = ui::Screen::mainScreen().bounds().size;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(size.width * scale)),
                                              static_cast<int>(std::ceil(size.height * scale)));
    }
    ~ScreenImage() { cairo_surface_destroy(surface_); }
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // Draws the screen as it is laid out now; the pixels drawn.
    const unsigned char* draw() {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, scale_, scale_);
        {
            ui::GraphicsContext context(cr);
            renderer_.drawScreen(context);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        return cairo_image_surface_get_data(surface_);
    }

private:
    double scale_;
    render::Renderer renderer_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace bench
