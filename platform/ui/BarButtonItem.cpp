/*
 * Builds bar button items through factories that share one helper setting style and action, with
 * each factory adding one kind of content. perform is the single path that sends an item's action.
 */
#include "platform/ui/BarButtonItem.h"

namespace ui {

namespace {

std::shared_ptr<BarButtonItem> make(BarButtonItemStyle style, std::optional<TargetAction> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->style = style;
    item->action = std::move(action);
    return item;
}

}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        std::optional<TargetAction> action) {
    auto item = make(style, std::move(action));
    item->title = std::move(title);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        std::optional<TargetAction> action) {
    auto item = make(style, std::move(action));
    item->image = std::move(image);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    // A custom-view item has no action and Plain style; the view answers its own touches.
    auto item = make(BarButtonItemStyle::Plain, std::nullopt);
    item->customView = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem,
                                                             std::optional<TargetAction> action) {
    auto item = make(BarButtonItemStyle::Plain, std::move(action));
    item->systemItem = systemItem;
    return item;
}

void BarButtonItem::perform() {
    // A disabled item, or one with no action, ignores the tap.
    if (!enabled || !action) return;
    // Holds the item during the call, so a handler that drops its other owners does not destroy it
    // mid-call.
    auto keep = shared_from_this();
    // The item is the sender; the second argument is passed as null.
    action->perform(keep, nullptr);
}

}  // namespace ui
