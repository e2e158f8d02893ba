/*
 * Shows one child controller at a time above a TabBar pinned to the bottom of its view.
 * setViewControllers makes the controllers children, copies their tabBarItems into the bar and
 * registers this controller as the bar's delegate. Selection by index, by controller or by tap
 * ends in show, which swaps the content view and, when visible, brackets the swap with appearance
 * calls. The shown child is tracked weakly in shown_, and appearanceChildren reports only that
 * child.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS_AS(ui::TabBarController, "TabBarController");

namespace ui {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

void TabBarController::loadView() {
    // The container takes the main screen's bounds; e.g. a 568-point-high screen puts the bar at y
    // = 519.
    auto container = std::make_shared<View>(Screen::mainScreen().bounds());
    Rect bounds = container->bounds();
    tabBar_->setFrame({0, bounds.height() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
    container->addSubview(tabBar_);
    setView(container);
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers) {
    auto me = self<TabBarController>();
    // Controllers that are leaving get willMoveToParentViewController(nullptr) before setChildren
    // replaces the list.
    for (const auto& old : viewControllers()) {
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) {
            old->willMoveToParentViewController(nullptr);
        }
    }
    setChildren(controllers);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& controller : controllers) items.push_back(controller->tabBarItem());
    tabBar_->setItems(items);
    tabBar_->delegate = std::static_pointer_cast<TabBarDelegate>(me);
    // Keeps the index in range: e.g. index 3 with two controllers becomes 1, and an empty list
    // gives 0.
    selectedIndex_ = std::min(selectedIndex_, controllers.empty() ? 0 : controllers.size() - 1);
    if (!controllers.empty()) tabBar_->setSelectedItem(items[selectedIndex_]);
    // Before the view loads nothing is shown here; prepareChildrenForAppearance shows the selected
    // tab later.
    if (isViewLoaded()) show(selectedViewController());
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    const auto& tabs = viewControllers();
    // An out-of-range index, e.g. with no tabs, yields nullptr.
    return selectedIndex_ < tabs.size() ? tabs[selectedIndex_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    // An out-of-range index is ignored.
    if (index >= viewControllers().size()) return;
    selectedIndex_ = index;
    tabBar_->setSelectedItem(tabBar_->items()[index]);
    if (isViewLoaded()) show(selectedViewController());
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    const auto& tabs = viewControllers();
    auto it = std::find(tabs.begin(), tabs.end(), controller);
    if (it != tabs.end()) setSelectedIndex(static_cast<std::size_t>(it - tabs.begin()));
}

void TabBarController::show(const std::shared_ptr<ViewController>& controller) {
    auto old = shown_.lock();
    // Showing the controller that is already shown does nothing, so the same tab's appearance
    // calls are not repeated.
    if (old == controller) return;
    bool visible = isVisible();
    // The new view is loaded before any appearance call reaches it.
    if (controller) controller->loadViewIfNeeded();
    // Appearance calls run only while visible, in this order: old will-disappear, new will-appear,
    // swap, old did-disappear, new did-appear.
    if (visible && old) old->beginAppearanceTransition(false, false);
    if (visible && controller) controller->beginAppearanceTransition(true, false);
    if (old && old->viewIfLoaded()) old->viewIfLoaded()->removeFromSuperview();
    shown_ = controller;
    if (controller) {
        auto content = controller->view();
        Rect bounds = view()->bounds();
        // The content fills the area above the bar; e.g. a 568-point-high view gives
        // 519-point-high content.
        content->setFrame({0, 0, bounds.width(), bounds.height() - TabBar::kHeight});
        content->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
        // Inserting the content below the bar keeps the bar on top.
        view()->insertSubviewBelowSubview(content, tabBar_);
    }
    if (visible && old) old->endAppearanceTransition();
    if (visible && controller) controller->endAppearanceTransition();
}

// Shows the selected tab as the controller is about to appear, which covers tabs set before the
// view loaded.
void TabBarController::prepareChildrenForAppearance() { show(selectedViewController()); }

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const {
    if (auto shown = shown_.lock()) return {shown};
    return {};
}

void TabBarController::tabBar_didSelectItem(const std::shared_ptr<TabBar>&, const std::shared_ptr<TabBarItem>& item) {
    const auto& items = tabBar_->items();
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    // The tapped item's index picks the controller at the same index.
    auto target = viewControllers()[static_cast<std::size_t>(it - items.begin())];
    auto me = self<TabBarController>();
    auto listener = delegate.lock();
    // The bar has already highlighted the tapped item, so a veto restores the highlight to the
    // current tab.
    if (listener && !listener->tabBarController_shouldSelectViewController(me, target)) {
        tabBar_->setSelectedItem(items[selectedIndex_]);
        return;
    }
    setSelectedViewController(target);
    if (listener) listener->tabBarController_didSelectViewController(me, target);
}

void TabBarController::prepareForDisplay() {
    // Rebuilds the buttons before display, so titles or images changed after setItems show up.
    tabBar_->syncItems();
    ViewController::prepareForDisplay();
}

}  // namespace ui
