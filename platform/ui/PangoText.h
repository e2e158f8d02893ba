// Builds Pango layouts for the text of views, shared by the text measurer and
// the renderer so that what is measured is what is drawn. Pango types stay
// opaque here; only .cpp files include Pango.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextMeasure.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace ui {

// The measuring context of the UI thread (unhinted metrics, no glyph rounding).
PangoContext* sharedPangoContext();

// A new layout (caller unrefs) of the text in the context, wrapped within
// width points (unlimited when width <= 0 or huge).
PangoLayout* createPangoLayout(PangoContext* context, const AttributedString& text, const Font& defaultFont,
                               double width, const TextLayoutOptions& options);

// Byte offset in UTF-8 text of a UTF-16 offset (clamped to the end).
std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t utf16Offset);

}  // namespace ui
