// Page dots styled by a diameter and two core colours: the other pages' dots
// in coreNormalColor, the current page's in coreSelectedColor. A dot is never
// drawn smaller than kLeastVisibleDiameter points, so a banner asking for
// hairline dots still shows where it is.
#pragma once

#include "platform/ui/PageControl.h"

class JWStyledPageControl : public ui::PageControl {
public:
    static constexpr int kLeastVisibleDiameter = 6;

    JWStyledPageControl();
    explicit JWStyledPageControl(const ui::Rect& frame);

    int diameter() const { return diameter_; }
    void setDiameter(int value);
    const ui::Color& coreNormalColor() const { return pageIndicatorTintColor(); }
    void setCoreNormalColor(ui::Color value) { setPageIndicatorTintColor(std::move(value)); }
    const ui::Color& coreSelectedColor() const { return currentPageIndicatorTintColor(); }
    void setCoreSelectedColor(ui::Color value) { setCurrentPageIndicatorTintColor(std::move(value)); }

private:
    int diameter_ = 0;
};
