// One drawn five-pointed star with a left-hand fraction filled: the outline
// in `boundsColor`, the fill in `startColor`. The star's outer radius is half
// the smaller side of the frame, so it sits centred in a wider or higher view.
// Made in code it is golden with a light-grey outline; loaded from an
// interface description, yellow with a black one.
#pragma once

#include "platform/ui/View.h"

class QXStartView : public ui::View {
public:
    QXStartView();                                // as an interface description makes it
    explicit QXStartView(const ui::Rect& frame);  // `initWithFrame:`

    void setFrame(const ui::Rect& frame) override;
    double value() const { return value_; }
    // Clamped to 0…1; redraws.
    void setValue(double value);

    double radius = 0;
    ui::Color startColor;
    ui::Color boundsColor;

    bool drawsContent() const override { return true; }
    void drawRect(const ui::Rect& rect) override;

    // The ten corners of the star in the rectangle, outer 90° first, turning
    // anticlockwise (outer, inner, outer, …).
    static std::vector<ui::Point> starPoints(const ui::Rect& rect, double radius);

private:
    double value_ = 1.0;
};
