/*
 * Draws one star from ten corner points. It strokes the outline, then reuses the same path as a
 * clip and fills a rectangle from the left tip whose width is the `value` fraction of the
 * tip-to-tip width. The radius follows the frame through setFrame and the frame constructor.
 * starPoints is shared with the star bar, so both draw the same shape.
 */
#include "shell/QXStartView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/GraphicsContext.h"

QD_REGISTER_CLASS(QXStartView);

namespace {

double halfSmallerSide(const ui::Rect& frame) { return std::min(frame.size.width, frame.size.height) / 2; }

void addStarPath(ui::GraphicsContext& context, const std::vector<ui::Point>& points) {
    context.beginPath();
    context.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) context.lineTo(points[i]);
    context.closePath();
}

}  // namespace

// This path leaves radius at 0 until setFrame runs.
QXStartView::QXStartView() : startColor(ui::Color::yellowColor()), boundsColor(ui::Color::blackColor()) {
    setBackgroundColor(ui::Color::clearColor());
}

QXStartView::QXStartView(const ui::Rect& frame)
    : View(frame),
      radius(halfSmallerSide(frame)),
      startColor(ui::Color::rgb255(254, 200, 79)),
      boundsColor(ui::Color::lightGrayColor()) {
    setBackgroundColor(ui::Color::clearColor());
    setOpaque(false);
}

void QXStartView::setFrame(const ui::Rect& frame) {
    // The radius always follows the new frame, so a radius set by hand is overwritten at the next
    // frame change.
    radius = halfSmallerSide(frame);
    View::setFrame(frame);
    setNeedsDisplay();
}

void QXStartView::setValue(double value) {
    value_ = std::clamp(value, 0.0, 1.0);
    setNeedsDisplay();
}

std::vector<ui::Point> QXStartView::starPoints(const ui::Rect& rect, double radius) {
    const double cx = rect.size.width / 2, cy = rect.size.height / 2;
    const double inner = radius * 0.3090169943749474 / 0.8090169943749475;
    std::vector<ui::Point> points;
    for (int i = 0; i < 10; ++i) {
        double degrees = 90.0 + 36.0 * i;  // outer at 90, 162, …; inner at 126, 198, …
        double rho = i % 2 == 0 ? radius : inner;
        double angle = degrees * std::numbers::pi / 180.0;
        // y is subtracted because screen y grows downwards; this makes 90° point up.
        points.push_back({cx + rho * std::cos(angle), cy - rho * std::sin(angle)});
    }
    return points;
}

void QXStartView::drawRect(const ui::Rect& rect) {
    ui::GraphicsContext* context = ui::currentGraphicsContext();
    if (!context) return;
    const std::vector<ui::Point> points = starPoints(rect, radius);
    context->saveGState();
    addStarPath(*context, points);
    context->setStrokeColor(boundsColor);
    context->strokePath();

    // Tips: [2] at 162° (left), [8] at 18° (right), [4] at 234° (lower left).
    const ui::Point left = points[2], right = points[8], lowerLeft = points[4];
    addStarPath(*context, points);
    context->clip();
    context->setFillColor(startColor);
    // The fill runs from y 0 down to the lower tips, and the clip trims it to the star. Example:
    // value 0.5 fills from the left tip to the horizontal centre, since the left and right tips
    // are symmetric about it.
    context->fillRect({left.x, 0, (right.x - left.x) * value_, lowerLeft.y});
    context->restoreGState();
}
