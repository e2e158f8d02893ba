// One page of the draft paper: the candidate draws strokes with a finger,
// white ink 2.0 wide on grey at alpha 0.6, and can undo, redo and clear
// them. Undone and cleared strokes wait on a stack for redo; new strokes
// leave that stack alone, so a later redo adds the undone stroke after them.
// A stroke of a single point (a tap) is kept and counts for undo but draws
// nothing. Strokes live only in memory.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

class QXDrawingBoardView : public ui::View {
public:
    using Stroke = std::vector<ui::Point>;

    explicit QXDrawingBoardView(const ui::Rect& frame);

    void clearLine();
    void undo();
    void redo();

    void setLineWidth(double width) { lineWidth = width; }
    void setLineColor(const ui::Color& color) { lineColor = color; }
    double lineWidth = 2.0;
    ui::Color lineColor;

    // The finished strokes, oldest first, with their colours and widths.
    const std::vector<Stroke>& lines() const { return mLineArray; }
    const std::vector<ui::Color>& lineColors() const { return mLineColorArray; }
    const std::vector<double>& lineWidths() const { return mLineWidthArray; }
    // The undone strokes; the last is the next to come back.
    const std::vector<Stroke>& undoneLines() const { return mLastLineArray; }
    const Stroke& strokeBeingDrawn() const { return mCoordinateArray; }

    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    // A cancelled stroke is not finished: it stays drawn until the next begins.
    void touchesCancelled(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    void drawRect(const ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    void initCoordinateAarray(ui::Point point);
    void insertCoordinate(ui::Point point);
    void insertLineToArray();
    void insertsSgementLineColor(const ui::Color& color);
    void insertsSgementLineWidth(double width);
    ui::Point pointOf(const ui::TouchSet& touches);

    Stroke mCoordinateArray;
    std::vector<Stroke> mLineArray;
    std::vector<ui::Color> mLineColorArray;
    std::vector<double> mLineWidthArray;
    std::vector<Stroke> mLastLineArray;
    std::vector<ui::Color> mLastLineColorArray;
    std::vector<double> mLastLineWidthArray;
};
