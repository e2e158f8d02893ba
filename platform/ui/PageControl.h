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
    bool hidesForSinglePage = false;
    Color pageIndicatorTintColor = Color::white(1, 0.2);
    Color currentPageIndicatorTintColor = Color::whiteColor();
    double dotDiameter = 7;
    double dotGap = 9;
    double strokeWidth = 0;

    Size sizeForNumberOfPages(long pages) const;
    // The frame of one dot in the bounds.
    Rect dotRect(long page) const;
    Size sizeThatFits(Size size) const override;

protected:
    void endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) override;

private:
    long numberOfPages_ = 0;
    long currentPage_ = 0;
};

}  // namespace ui
