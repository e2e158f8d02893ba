/*
 * Keeps the arranged views as weak entries in stack order, each with its item. contentHeight
 * measures and apply places with the same walk over visible entries, so the measured total and the
 * placed height agree. Adding or removing a view marks the container for layout.
 */
#include "platform/ui/VStackLayout.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace ui {

void VStackLayout::addView(const std::shared_ptr<View>& view, Item item) {
    if (!view) return;
    // Drops this view's earlier entry and those of views gone.
    removeView(view);
    entries_.push_back({view, item});
    if (auto container = container_.lock()) {
        // addSubview on a view already in the container would bring it to the front, so only views
        // from elsewhere are added.
        if (view->superview() != container) container->addSubview(view);
        container->setNeedsLayout();
    }
}

void VStackLayout::addView(const std::shared_ptr<View>& view) { addView(view, Item{}); }

void VStackLayout::removeView(const std::shared_ptr<View>& view) {
    std::erase_if(entries_, [&](const Entry& entry) {
        auto held = entry.view.lock();
        // Besides the given view, entries whose view has been freed are pruned.
        return !held || held == view;
    });
    if (auto container = container_.lock()) container->setNeedsLayout();
}

std::vector<std::shared_ptr<View>> VStackLayout::arrangedViews() const {
    std::vector<std::shared_ptr<View>> views;
    for (const auto& entry : entries_)
        if (auto view = entry.view.lock()) views.push_back(view);
    return views;
}

std::vector<std::pair<std::shared_ptr<View>, VStackLayout::Item>> VStackLayout::visible(const View& container) const {
    std::vector<std::pair<std::shared_ptr<View>, Item>> result;
    for (const auto& entry : entries_) {
        auto view = entry.view.lock();
        // An entry counts only while its view is a direct subview of this container and shown; an
        // entry kept after its view left the container takes no room.
        if (view && view->superview().get() == &container && !view->isHidden()) result.emplace_back(view, entry.item);
    }
    return result;
}

double VStackLayout::widthOf(const View& view, const Item& item, double containerWidth) const {
    // Clamped at 0 when the insets are wider than the container.
    if (item.alignment == Alignment::Fill) return std::max(0.0, containerWidth - insets.left - insets.right);
    return view.frame().size.width;
}

double VStackLayout::heightOf(const View& view, const Item& item, double width) const {
    // Height 0 in the proposal means only the width constrains the measurement.
    if (item.fitting || Layout::of(view)) return view.sizeThatFits({width, 0}).height;
    return view.frame().size.height;
}

// Example: insets top and bottom 10, spacing 8, one view 20 high and a slot of 120 with spaceAfter
// 10 give 10 + 20, then + 8 + 120 + 10, then + 10 = 178.
double VStackLayout::contentHeight(const View& container) const {
    const double containerWidth = container.bounds().size.width;
    double y = insets.top;
    bool first = true;
    for (const auto& [view, item] : visible(container)) {
        if (!first) y += spacing;
        first = false;
        y += item.spaceBefore;
        // A slot height replaces the measurement; the view is not measured at all.
        y += item.slotHeight ? *item.slotHeight : heightOf(*view, item, widthOf(*view, item, containerWidth));
        y += item.spaceAfter;
    }
    return y + insets.bottom;
}

Size VStackLayout::sizeThatFits(const View& container, Size size) const {
    // A proposed width of 0 or less takes the container's current width.
    return {size.width > 0 ? size.width : container.bounds().size.width, contentHeight(container)};
}

void VStackLayout::apply(View& container) {
    const double containerWidth = container.bounds().size.width;
    double y = insets.top;
    bool first = true;
    for (const auto& [view, item] : visible(container)) {
        if (!first) y += spacing;
        first = false;
        y += item.spaceBefore;
        const double width = widthOf(*view, item, containerWidth);
        const double height = heightOf(*view, item, width);
        double x = view->frame().origin.x;
        if (item.alignment == Alignment::Fill) x = insets.left;
        // Centre uses the whole container width and ignores the insets.
        if (item.alignment == Alignment::Centre) x = (containerWidth - width) / 2;
        const double room = item.slotHeight ? *item.slotHeight : height;
        // The view is centred vertically in its room. Example: a slot of 120 and a view 80 high
        // place it 20 below y. A view taller than its slot gets a negative offset and reaches
        // above it.
        view->setFrame({x, y + (room - height) / 2, width, height});
        y += room + item.spaceAfter;
    }
    if (resizesContainer) {
        Rect frame = container.frame();
        // The same total contentHeight computes, with the container's origin and width kept.
        frame.size.height = y + insets.bottom;
        container.setFrame(frame);
    }
}

}  // namespace ui
