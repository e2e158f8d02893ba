// The screen's picture shown at half its size each way, as a scale-2 screen
// is in a window of zoom 1: each window pixel the mean of the four it
// covers, which is what a bilinear filter gives at exactly that ratio, in a
// fraction of its time (the general filter was about 5 ms of a windowed
// start's first frame).
#pragma once

#include <cairo.h>

namespace host {

// Whether `target` is exactly half of `source` each way, both 32-bit images.
bool canHalve(cairo_surface_t* source, cairo_surface_t* target);
// Writes the halved `source` into `target` (opaque; alpha is not kept).
void halve(cairo_surface_t* source, cairo_surface_t* target);

}  // namespace host
