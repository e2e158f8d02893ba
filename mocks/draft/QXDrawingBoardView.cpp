/*
 * Records finger strokes as lists of points and keeps each finished stroke with its colour and
 * width in three parallel lists, redrawn in full on every display. A touch begins a stroke and
 * pushes its colour and width at once, moves append points, and the end of the touch copies the
 * stroke into mLineArray. undo, redo and clearLine move entries between those lists and the mLast
 * stacks, then ask for a redraw. drawRect strokes the finished lines oldest first, then the stroke
 * in progress on top.
 */
#include "mocks/draft/QXDrawingBoardView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace {

// Used by drawRect when a finished stroke has no width of its own.
constexpr double kDefaultWidth = 2.0;

}  // namespace

QXDrawingBoardView::QXDrawingBoardView(const ui::Rect& frame)
    : ui::View(frame), lineWidth(kDefaultWidth), lineColor(ui::Color::whiteColor()) {
    setBackgroundColor(ui::Color::white(0.5, 0.6));
}

ui::Point QXDrawingBoardView::pointOf(const ui::TouchSet& touches) {
    // With no touch, or a null one, the stroke gets a default-constructed point.
    if (touches.empty() || !touches.front()) return {};
    // The point is taken in the board's own coordinates, matching the ones drawRect uses.
    return touches.front()->locationInView(self<QXDrawingBoardView>());
}

void QXDrawingBoardView::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    initCoordinateAarray(pointOf(touches));
    // The colour and width are pushed when the stroke starts, not when it ends. A cancelled touch
    // therefore leaves them one entry ahead of mLineArray.
    insertsSgementLineWidth(lineWidth);
    insertsSgementLineColor(lineColor);
}

void QXDrawingBoardView::touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>&) {
    insertCoordinate(pointOf(touches));
    // Redrawing on each move shows the stroke as it grows.
    setNeedsDisplay();
}

void QXDrawingBoardView::touchesEnded(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) {
    // This copies the stroke. mCoordinateArray stays until the next touch begins or undo or clear
    // empties it, so drawRect also draws it as the stroke in progress.
    insertLineToArray();
    setNeedsDisplay();
}

void QXDrawingBoardView::touchesCancelled(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) {}

// Replaces the previous stroke with just the start point, so a tap leaves a one-point stroke.
void QXDrawingBoardView::initCoordinateAarray(ui::Point point) { mCoordinateArray = {point}; }

void QXDrawingBoardView::insertCoordinate(ui::Point point) { mCoordinateArray.push_back(point); }

void QXDrawingBoardView::insertLineToArray() { mLineArray.push_back(mCoordinateArray); }

void QXDrawingBoardView::insertsSgementLineColor(const ui::Color& color) { mLineColorArray.push_back(color); }

void QXDrawingBoardView::insertsSgementLineWidth(double width) { mLineWidthArray.push_back(width); }

void QXDrawingBoardView::undo() {
    if (mLineArray.empty()) return;
    mLastLineArray.push_back(mLineArray.back());
    mLineArray.pop_back();
    // The colour and width lists also hold the entry of a stroke cut off by
    // a cancelled touch, so they are taken from their own ends.
    if (!mLineColorArray.empty()) {
        mLastLineColorArray.push_back(mLineColorArray.back());
        mLineColorArray.pop_back();
    }
    if (!mLineWidthArray.empty()) {
        mLastLineWidthArray.push_back(mLineWidthArray.back());
        mLineWidthArray.pop_back();
    }
    // Without this, the stroke just undone would still be drawn as the stroke in progress.
    mCoordinateArray.clear();
    setNeedsDisplay();
}

void QXDrawingBoardView::redo() {
    if (!mLastLineColorArray.empty()) {
        mLineColorArray.push_back(mLastLineColorArray.back());
        mLastLineColorArray.pop_back();
    }
    if (!mLastLineWidthArray.empty()) {
        mLineWidthArray.push_back(mLastLineWidthArray.back());
        mLastLineWidthArray.pop_back();
    }
    if (mLastLineArray.empty()) return;
    mLineArray.push_back(mLastLineArray.back());
    mLastLineArray.pop_back();
    setNeedsDisplay();
}

void QXDrawingBoardView::clearLine() {
    if (mLineArray.empty()) return;
    // Pushed newest first, so the first stroke drawn lies on top and redo
    // brings the strokes back in the order they were drawn.
    mLastLineArray.insert(mLastLineArray.end(), mLineArray.rbegin(), mLineArray.rend());
    mLastLineColorArray.insert(mLastLineColorArray.end(), mLineColorArray.rbegin(), mLineColorArray.rend());
    mLastLineWidthArray.insert(mLastLineWidthArray.end(), mLineWidthArray.rbegin(), mLineWidthArray.rend());
    mLineArray.clear();
    mLineColorArray.clear();
    mLineWidthArray.clear();
    // The stroke in progress is dropped as well, so nothing is left on the page.
    mCoordinateArray.clear();
    setNeedsDisplay();
}

void QXDrawingBoardView::drawRect(const ui::Rect&) {
    auto* context = ui::GraphicsContext::current();
    if (!context) return;
    // Saving and restoring the graphics state keeps the cap, join, colour and width from leaking
    // into other drawing.
    context->saveGState();
    context->setLineCap(ui::LineCap::Round);
    context->setLineJoin(ui::LineJoin::Round);
    auto strokeLine = [&](const Stroke& stroke, const ui::Color& color, double width) {
        // A stroke of fewer than two points draws nothing, so a tap stays in the lists but shows
        // no ink.
        if (stroke.size() < 2) return;
        context->beginPath();
        context->moveTo(stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) context->lineTo(stroke[i]);
        context->setStrokeColor(color);
        context->setLineWidth(width);
        context->strokePath();
    };
    for (std::size_t i = 0; i < mLineArray.size(); ++i) {
        // A stroke with no colour entry falls back to the current lineColor.
        ui::Color color = i < mLineColorArray.size() ? mLineColorArray[i] : lineColor;
        double width = !mLineColorArray.empty() && i < mLineWidthArray.size() ? mLineWidthArray[i] : kDefaultWidth;
        strokeLine(mLineArray[i], color, width);
    }
    context->setFillColor(lineColor);
    // The stroke in progress is drawn last, on top, with the current colour and width, not those
    // stored at its start.
    strokeLine(mCoordinateArray, lineColor, lineWidth);
    context->restoreGState();
}
