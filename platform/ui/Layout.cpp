/*
 * Stores a view's layout as an associated object and brackets each placement pass with a flag that
 * arranged views can check.
 */
#include "platform/ui/Layout.h"

#include "platform/ui/View.h"

namespace ui {

namespace {
// Only this constant's address is used: it keys the associated-object slot that belongs to
// layouts.
const char kLayoutKey = 0;
}

void Layout::install(const std::shared_ptr<View>& view, const std::shared_ptr<Layout>& layout) {
    if (!view || !layout) return;
    view->setAssociatedObject(&kLayoutKey, layout);
    layout->containerDidChange(view);
    view->setNeedsLayout();
}

std::shared_ptr<Layout> Layout::of(const View& view) {
    return std::dynamic_pointer_cast<Layout>(view.associatedObject(&kLayoutKey));
}

void Layout::applyTo(View& container) {
    applying_ = true;
    apply(container);
    applying_ = false;
}

}  // namespace ui
