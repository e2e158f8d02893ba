// What a screen shows in the navigation bar while it is on top: a title (or
// a title view), left and right buttons, and the back button that the screen
// above it shows to come back to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/BarButtonItem.h"

namespace ui {

class View;

class NavigationItem : public fnd::Object {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title(std::move(title)) {}

    std::string title;
    std::shared_ptr<View> titleView;
    std::string prompt;
    // The button the next screen's bar shows to come back here; nothing =
    // a back button titled with this item's title.
    std::shared_ptr<BarButtonItem> backBarButtonItem;
    bool hidesBackButton = false;
    // Left items replace the back button unless this is set.
    bool leftItemsSupplementBackButton = false;

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    void setHidesBackButton(bool hides, bool animated = false);
    // Several buttons, the first outermost.
    std::vector<std::shared_ptr<BarButtonItem>> leftBarButtonItems;
    std::vector<std::shared_ptr<BarButtonItem>> rightBarButtonItems;

    // Bumped on every change, so the bar knows to lay itself out again.
    unsigned long revision() const { return revision_; }
    void touch() { ++revision_; }

private:
    unsigned long revision_ = 0;
};

}  // namespace ui
