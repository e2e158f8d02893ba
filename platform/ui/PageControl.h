// Page dots: numberOfPages dots of dotDiameter with dotGap between them,
// centred; the current one in currentPageIndicatorTintColor. A tap on the
// left or right half moves one page and sends ValueChanged.
#pragma once

#include "platform/ui/Control.h"

namespace ui {

class PageControl : public Control {
public:
    using Control::Control;

    long numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return currentPage_; }
    // Clamped to the pages.
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool value) { setDrawn(hidesForSinglePage_, value); }
    const Color& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(Color value) { setDrawn(pageIndicatorTintColor_, std::move(value)); }
    const Color& currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(Color value) { setDrawn(currentPageIndicatorTintColor_, std::move(value)); }
    double dotDiameter() const { return dotDiameter_; }
    void setDotDiameter(double value) { setDrawn(dotDiameter_, value); }
    double dotGap() const { return dotGap_; }
    void setDotGap(double value) { setDrawn(dotGap_, value); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double value) { setDrawn(strokeWidth_, value); }

    Size sizeForNumberOfPages(long pages) const;
    // The frame of one dot in the bounds.
    Rect dotRect(long page) const;
    Size sizeThatFits(Size size) const override;

protected:
    void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;

private:
    bool hidesForSinglePage_ = false;
    Color pageIndicatorTintColor_ = Color::white(1, 0.2);
    Color currentPageIndicatorTintColor_ = Color::whiteColor();
    double dotDiameter_ = 7;
    double dotGap_ = 9;
    double strokeWidth_ = 0;
    long numberOfPages_ = 0;
    long currentPage_ = 0;
};

}  // namespace ui
