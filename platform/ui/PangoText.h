// Builds Pango layouts for the text of views, shared by the text measurer and
// the renderer so that what is measured is what is drawn. Pango types stay
// opaque here; only .cpp files include Pango.
#pragma once

#include <optional>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextMeasure.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace ui {

// The measuring context of the UI thread (unhinted metrics, no glyph rounding).
PangoContext* sharedPangoContext();
// Gives a context the measuring context's settings.
void configureMeasuringContext(PangoContext* context);

// A new layout (caller unrefs) of the text in the context, wrapped within
// width points (unlimited when width <= 0 or huge).
//
// Only the part of the text that can be seen is laid out: the lines that fit
// in `height` points (unlimited when <= 0 or huge) or the line limit, each
// holding at most what the width can show. Pango's line breaking costs far
// more than the text's length for long unbroken runs, so a text a hundred
// times longer than a screen would otherwise freeze the caller for seconds.
// With neither bound, at most kMaxUnboundedUnits UTF-16 units are laid out.
// A cut text ends with "…", and its lines stop at `height`.
PangoLayout* createPangoLayout(PangoContext* context, const AttributedString& text, const Font& defaultFont,
                               double width, const TextLayoutOptions& options, double height = 0);

// More than any text the application lets a person type or shows whole.
inline constexpr std::size_t kMaxUnboundedUnits = 8192;

// The part of the text that `createPangoLayout` lays out; nothing when all
// of it can be seen.
std::optional<AttributedString> visiblePart(const AttributedString& text, const Font& defaultFont, double width,
                                            const TextLayoutOptions& options, double height);

// Byte offset in UTF-8 text of a UTF-16 offset (clamped to the end).
std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t utf16Offset);

}  // namespace ui
