// A drawing context over Cairo: paths, fills, strokes, clipping, images and
// text, in points. Views draw into the current context from drawRect; image
// contexts (ImageContext.h) and the renderer push one as current while they
// draw. Cairo stays out of this header.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextMeasure.h"

typedef struct _cairo cairo_t;

namespace ui {

class Image;

// How a stroked path's open ends and its corners are drawn.
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

class GraphicsContext {
public:
    // Draws with the given Cairo context (not owned; referenced while this lives).
    explicit GraphicsContext(cairo_t* cairo);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The innermost context pushed, or nothing.
    static GraphicsContext* current();
    static void push(GraphicsContext* context);
    static void pop();

    cairo_t* cairo() const { return cairo_; }

    void saveGState();
    void restoreGState();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);

    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setAlpha(double alpha);

    // Paths.
    void beginPath();
    void moveTo(Point p);
    void lineTo(Point p);
    void addRect(const Rect& rect);
    void addRoundedRect(const Rect& rect, double radius);
    void addEllipseInRect(const Rect& rect);
    // Clockwise on screen from start to end angle (radians) when clockwise is true.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void closePath();
    void fillPath();
    void strokePath();
    void clip();

    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    void clearRect(const Rect& rect);
    void clipToRect(const Rect& rect);

    void drawImage(const Image& image, const Rect& rect);
    // Text with its top-left corner at the point, on one line.
    void drawText(std::string_view text, Point point, const Font& font, const Color& color);
    // Text laid out in the rectangle (wrapping at its width), from its top.
    void drawText(const AttributedString& text, const Rect& rect, const Font& defaultFont,
                  const TextLayoutOptions& options = {});

private:
    void applyColor(const Color& color);

    cairo_t* cairo_;
    Color fill_ = Color::blackColor();
    Color stroke_ = Color::blackColor();
    double alpha_ = 1;
};

// The current context (UIGraphicsGetCurrentContext), or nothing outside drawing.
inline GraphicsContext* currentGraphicsContext() { return GraphicsContext::current(); }

}  // namespace ui
