/*
 * Keeps the page count and the current page consistent and places the dots centred in the bounds.
 * Each change to the count clamps the current page again. A tap steps one page toward the half
 * that was tapped.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

QD_REGISTER_CLASS_AS(ui::PageControl, "PageControl");

namespace ui {

void PageControl::setNumberOfPages(long pages) {
    numberOfPages_ = std::max(0L, pages);
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(long page) {
    // With no pages the upper bound is max(0, -1) = 0, so the page becomes 0; with 5 pages a
    // request for page 7 becomes 4.
    currentPage_ = std::clamp(page, 0L, std::max(0L, numberOfPages_ - 1));
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(long pages) const {
    if (pages <= 0) return {0, 0};
    return {double(pages) * dotDiameter_ + double(pages - 1) * dotGap_, 37};
}

Rect PageControl::dotRect(long page) const {
    Size all = sizeForNumberOfPages(numberOfPages_);
    // Example: 3 dots of 7 with gaps of 9 span 3·7 + 2·9 = 39; in bounds 100 wide the first dot
    // starts at 30.5 and the next at 46.5.
    double x = (bounds().width() - all.width) / 2 + double(page) * (dotDiameter_ + dotGap_);
    return {x, (bounds().height() - dotDiameter_) / 2, dotDiameter_, dotDiameter_};
}

Size PageControl::sizeThatFits(Size size) const {
    (void)size;
    return sizeForNumberOfPages(numberOfPages_);
}

void PageControl::endTrackingWithTouch(const std::shared_ptr<Touch>& touch, const std::shared_ptr<Event>& event) {
    Point p = touch->locationInView(selfPtr());
    if (!bounds().contains(p)) return;
    long before = currentPage_;
    setCurrentPage(p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // On the first or last page the clamp leaves the page unchanged, so no event is sent.
    if (currentPage_ != before) sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

}  // namespace ui
