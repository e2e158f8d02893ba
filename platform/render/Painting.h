// Cairo helpers the drawers share: colours, rounded rectangles, images by
// content mode (stretchable images keep their caps), text laid out exactly
// as the text measurer lays it out. Internal to the renderer: this header
// includes Cairo, so only the library's .cpp files include it.
#pragma once

#include <cairo.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"

namespace render::paint {

// Sets the source to the colour (a pattern colour repeats its image).
void setColor(cairo_t* cr, const ui::Color& color);
// A closed path of the rectangle with its corners rounded (radius clamped to half the shorter side).
void roundedRect(cairo_t* cr, const ui::Rect& rect, double radius);
void fillRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color, double radius = 0);
void strokeRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color, double width, double radius = 0);
void fillEllipse(cairo_t* cr, const ui::Rect& rect, const ui::Color& color);
void line(cairo_t* cr, ui::Point from, ui::Point to, const ui::Color& color, double width);

// The image stretched over the rectangle; a stretchable image keeps its caps
// and stretches the middle.
void drawImage(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, double alpha = 1);
// Where an image of the size lands in the bounds for the content mode.
ui::Rect contentRect(ui::ContentMode mode, ui::Size imageSize, const ui::Rect& bounds);
// The image masked by itself in the colour (templates, dimming a highlighted image).
void tintImage(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, const ui::Color& color);

// Text laid out in the rectangle from its top (wrapping at its width) with
// the same Pango layout the text measurer uses; lines that would fall below
// the rectangle's height are left out, the last shown one ellipsized.
void drawText(cairo_t* cr, const ui::AttributedString& text, const ui::Rect& rect, const ui::Font& defaultFont,
              const ui::TextLayoutOptions& options, bool limitToHeight = true);

// Where a caret before the UTF-16 offset stands (the end when past it),
// relative to the top left of the text laid out as drawText lays it out
// (x, top of its line, line height).
ui::Rect caretAt(const ui::AttributedString& text, std::size_t offset, double width, const ui::Font& defaultFont,
                 const ui::TextLayoutOptions& options);

}  // namespace render::paint
