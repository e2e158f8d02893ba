/*
 * A bar holding its items, the selected item and one BarItemView per item, in the same order.
 * setItems stores the items, drops a selection that is no longer among them, and calls syncItems,
 * which rebuilds the buttons only when the items' signature changes. A button tap reaches
 * itemTapped through weak captures; itemTapped selects the item and tells the delegate.
 * layoutSubviews splits the bar's width evenly among the buttons.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/ui/BarItemView.h"
#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS_AS(ui::TabBar, "TabBar");

namespace ui {

namespace {

// Each item is keyed by its title, its own address and its image's address. A new title, a
// replaced item or a swapped image forces a rebuild; tag, badge or enabled changes do not.
std::vector<std::string> signatureOf(const std::vector<std::shared_ptr<TabBarItem>>& items) {
    std::vector<std::string> signature;
    for (const auto& item : items) {
        signature.push_back(item->title + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(item.get())) + "|" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(item->image.get())));
    }
    return signature;
}

}  // namespace

TabBar::TabBar() {
    autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleTopMargin;
    setFrame({0, 0, 320, kHeight});
}

// The animation flag is not used.
void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool) {
    items_ = std::move(items);
    if (selectedItem_ && std::find(items_.begin(), items_.end(), selectedItem_) == items_.end()) selectedItem_.reset();
    syncItems();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
    // An item that is not in the bar is ignored. Null is accepted and clears the selection.
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    selectedItem_ = item;
    // Buttons are index-aligned with the items, so each button is highlighted when its item is the
    // selected one.
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(items_[i] == selectedItem_);
}

void TabBar::syncItems() {
    auto signature = signatureOf(items_);
    if (signature == signature_) return;
    signature_ = std::move(signature);
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    // Weak captures keep the buttons from holding the bar or the items alive; a tap after either
    // is gone does nothing.
    std::weak_ptr<TabBar> weakBar = self<TabBar>();
    for (const auto& item : items_) {
        std::weak_ptr<TabBarItem> weakItem = item;
        auto button = BarItemView::make(item->title, item->image, [weakBar, weakItem] {
            auto bar = weakBar.lock();
            auto tapped = weakItem.lock();
            if (bar && tapped) bar->itemTapped(tapped);
        });
        button->tag = item->tag;
        buttons_.push_back(button);
        addSubview(button);
    }
    // The selection is applied again to the new buttons.
    setSelectedItem(selectedItem_);
    layoutSubviews();
}

std::shared_ptr<BarItemView> TabBar::buttonForItem(const TabBarItem& item) const {
    for (std::size_t i = 0; i < items_.size() && i < buttons_.size(); ++i) {
        if (items_[i].get() == &item) return buttons_[i];
    }
    return nullptr;
}

void TabBar::itemTapped(const std::shared_ptr<TabBarItem>& item) {
    // A disabled item ignores the tap: it is not selected and the delegate is not called.
    if (!item->enabled) return;
    setSelectedItem(item);
    if (auto listener = delegate.lock()) listener->tabBar_didSelectItem(self<TabBar>(), item);
}

void TabBar::layoutSubviews() {
    if (buttons_.empty()) return;
    // Example: a 320-point bar with 4 buttons gives 80-point buttons at x = 0, 80, 160 and 240.
    double width = bounds().width() / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame({width * static_cast<double>(i), 0, width, bounds().height()});
    }
}

}  // namespace ui
