// A bar of tab items at the bottom of a screen. Tapping an item selects it
// and tells the delegate (also when it was already selected, as the
// platform does). The items are real controls that take hit-tested taps.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

class TabBar;
class BarItemView;

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    virtual void tabBar_didSelectItem(const std::shared_ptr<TabBar>& tabBar, const std::shared_ptr<TabBarItem>& item) {
        (void)tabBar;
        (void)item;
    }
};

class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    TabBar();

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return selectedItem_; }
    // Selects without telling the delegate (as code setting selectedItem does).
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

    std::weak_ptr<TabBarDelegate> delegate;
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> value) { setDrawn(barTintColor_, std::move(value)); }
    const std::optional<Color>& selectedImageTintColor() const { return selectedImageTintColor_; }
    void setSelectedImageTintColor(std::optional<Color> value) { setDrawn(selectedImageTintColor_, std::move(value)); }

    // Brings the item buttons in line with the items' titles and images.
    void syncItems();
    // What a tap on the item's button does.
    void itemTapped(const std::shared_ptr<TabBarItem>& item);
    std::shared_ptr<BarItemView> buttonForItem(const TabBarItem& item) const;

    void layoutSubviews() override;

private:
    std::optional<Color> barTintColor_;
    std::optional<Color> selectedImageTintColor_;
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::shared_ptr<TabBarItem> selectedItem_;
    std::vector<std::shared_ptr<BarItemView>> buttons_;
    std::vector<std::string> signature_;
};

}  // namespace ui
