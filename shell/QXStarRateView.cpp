/*
 * Draws five stars with one path per layer and turns taps into a percentage. drawRect fills all
 * star outlines in the background colour. It then clips to the same outlines and fills, in the
 * foreground colour, a left-hand rectangle whose width is the percentage of the drawn width.
 * setScorePercent is the single entry for changes: taps reach it through percentForTapAt, and it
 * clamps, notifies the delegate and asks for a redraw.
 */
#include "shell/QXStarRateView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"
#include "shell/QXStartView.h"

QD_REGISTER_CLASS(QXStarRateView);

namespace {

void addStar(ui::GraphicsContext& context, const ui::Rect& cell) {
    // A small margin so neighbouring tips do not touch.
    const double radius = std::min(cell.width(), cell.height()) / 2 * 0.92;
    // The corners are computed in a cell-sized rectangle at the origin and then shifted by the
    // cell's origin, because starPoints centres only on the rectangle's size.
    const auto points = QXStartView::starPoints({0, 0, cell.width(), cell.height()}, radius);
    context.moveTo({cell.minX() + points.front().x, cell.minY() + points.front().y});
    for (std::size_t i = 1; i < points.size(); ++i)
        context.lineTo({cell.minX() + points[i].x, cell.minY() + points[i].y});
    context.closePath();
}

}  // namespace

QXStarRateView::QXStarRateView()
    : foregroundStarColor(ui::Color::rgb255(255, 180, 0)), backgroundStarColor(ui::Color::rgb255(221, 221, 221)) {
    setBackgroundColor(ui::Color::clearColor());
    setOpaque(false);
}

QXStarRateView::QXStarRateView(const ui::Rect& frame) : QXStarRateView() { setFrame(frame); }

void QXStarRateView::setScorePercent(double percent) {
    // NaN would pass through std::clamp unchanged, so it is mapped to 0 first.
    scorePercent_ = std::clamp(std::isnan(percent) ? 0.0 : percent, 0.0, 1.0);
    // The delegate is told even when the value stays the same, and only while it is still alive.
    if (auto listener = delegate.lock()) listener->starRateView_scroePercentDidChange(*this, scorePercent_);
    setNeedsDisplay();
}

double QXStarRateView::percentForTapAt(double x) const {
    const double width = starWidth();
    // A zero width, as before any layout, keeps the current value instead of dividing by zero.
    if (width <= 0) return scorePercent_;
    const double stars = x / width;
    // Example: bounds 100 wide give stars 20 wide, and a tap at x 47 is 2.35 stars, rounded up to
    // 3, giving 0.6. With allowIncompleteStar it gives 0.47. Taps past the right edge give more
    // than 1, which setScorePercent clamps.
    return (allowIncompleteStar ? stars : std::ceil(stars)) / kNumberOfStars;
}

void QXStarRateView::touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    if (touches.empty()) return;
    const auto& touch = *touches.begin();
    setScorePercent(percentForTapAt(touch->locationInView(self<QXStarRateView>()).x));
}

void QXStarRateView::drawRect(const ui::Rect& rect) {
    ui::GraphicsContext* context = ui::currentGraphicsContext();
    if (!context) return;
    // Stars are spread across the rect being drawn, while taps measure against bounds.
    const double width = rect.width() / kNumberOfStars;
    context->saveGState();
    context->beginPath();
    for (int i = 0; i < kNumberOfStars; ++i)
        addStar(*context, {rect.minX() + i * width, rect.minY(), width, rect.height()});
    context->setFillColor(backgroundStarColor);
    context->fillPath();

    context->beginPath();
    for (int i = 0; i < kNumberOfStars; ++i)
        addStar(*context, {rect.minX() + i * width, rect.minY(), width, rect.height()});
    context->clip();
    context->setFillColor(foregroundStarColor);
    // Only the part of this rectangle inside the clipped outlines is painted, which gives the
    // partial fill.
    context->fillRect({rect.minX(), rect.minY(), rect.width() * scorePercent_, rect.height()});
    context->restoreGState();
}
