/*
 * Keeps the single-button accessors in step with the button lists. The single getters read the
 * front of each list, and the setters replace the whole list. Every setter calls touch, so the
 * revision rises and the bar lays itself out again.
 */
#include "platform/ui/NavigationItem.h"

namespace ui {

namespace {

// Setting one button drops any others in the list; a null item leaves the list empty.
void setFirst(std::vector<std::shared_ptr<BarButtonItem>>& items, std::shared_ptr<BarButtonItem> item) {
    items.clear();
    if (item) items.push_back(std::move(item));
}

}  // namespace

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return leftBarButtonItems.empty() ? nullptr : leftBarButtonItems.front();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return rightBarButtonItems.empty() ? nullptr : rightBarButtonItems.front();
}

// The animated flag is ignored, so the change takes effect at once.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    setFirst(leftBarButtonItems, std::move(item));
    touch();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    setFirst(rightBarButtonItems, std::move(item));
    touch();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton = hides;
    touch();
}

}  // namespace ui
