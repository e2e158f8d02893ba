// The coloured bar under the selected tab of the lesson list's tab bar.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class QXLiveSegmentSliderView : public ui::View {
public:
    QXLiveSegmentSliderView() = default;
    explicit QXLiveSegmentSliderView(const ui::Rect& frame) : ui::View(frame) {}

    ui::Color m_backgroundColor = ui::Color::clearColor();
    double m_cornerRadius = 0;

    void drawRect(const ui::Rect& rect) override;
    bool drawsContent() const override { return true; }
};
