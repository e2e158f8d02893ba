// A button for a navigation bar or toolbar: a title or an image with a target
// and action, or a custom view. The navigation bar shows it as a real button
// (or the custom view), so a tap on it is hit-tested and delivered like any
// other; the button sends the item's action with the item as sender.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/TargetAction.h"

namespace ui {

class Image;
class View;

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

enum class BarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward
};

class BarButtonItem : public fnd::Object {
public:
    BarButtonItem() = default;

    // `initWithTitle:style:target:action:` and `initWithImage:style:target:action:`.
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                    std::optional<TargetAction> action);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                    std::optional<TargetAction> action);
    // `initWithCustomView:`: the view is shown as it is and takes its own touches.
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item, std::optional<TargetAction> action);

    std::string title;
    std::shared_ptr<Image> image;
    BarButtonItemStyle style = BarButtonItemStyle::Plain;
    std::shared_ptr<View> customView;
    std::optional<BarButtonSystemItem> systemItem;
    std::optional<Color> tintColor;
    long tag = 0;
    bool enabled = true;
    // Given to the view the bar shows for the item (scripts tap it by this).
    std::string accessibilityIdentifier;
    // Nothing when the item has no action (a back item with no target).
    std::optional<TargetAction> action;

    // Sends the action with this item as the sender (what a tap does).
    void perform();
};

}  // namespace ui
