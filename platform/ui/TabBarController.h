// Screens side by side behind a tab bar; one shows at a time. Selecting
// another tab swaps the screens at once: the old one disappears and the new
// one appears (will-disappear, will-appear, did-disappear, did-appear).
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TabBarController;

// Callbacks for taps on a tab bar controller's bar. Both have defaults, so a delegate overrides
// only what it needs.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Returning false keeps the current tab; the default allows every tap.
    virtual bool tabBarController_shouldSelectViewController(const std::shared_ptr<TabBarController>& controller,
                                                             const std::shared_ptr<ViewController>& selected) {
        (void)controller;
        (void)selected;
        return true;
    }
    // Called after the tapped tab is selected. It is reached only from taps, not from
    // setSelectedIndex or setSelectedViewController.
    virtual void tabBarController_didSelectViewController(const std::shared_ptr<TabBarController>& controller,
                                                          const std::shared_ptr<ViewController>& selected) {
        (void)controller;
        (void)selected;
    }
};

// As its own bar's TabBarDelegate, it receives every tap on the bar and maps the tapped item to
// the child at the same index.
class TabBarController : public ViewController, public TabBarDelegate {
public:
    TabBarController();

    // The tabs are the child view controllers, in tab order.
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);
    std::size_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBar> tabBar() const { return tabBar_; }
    // Held weakly; when it is gone, every tap is allowed.
    std::weak_ptr<TabBarControllerDelegate> delegate;

    void loadView() override;
    void prepareForDisplay() override;
    void tabBar_didSelectItem(const std::shared_ptr<TabBar>& tabBar, const std::shared_ptr<TabBarItem>& item) override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    bool forwardsChildViewAppearance() const override { return false; }
    void prepareChildrenForAppearance() override;

private:
    void show(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBar> tabBar_;
    // Index into viewControllers. setViewControllers clamps it to the last tab, or to 0 when there
    // are none.
    std::size_t selectedIndex_ = 0;
    // The child whose view is currently in the container. It is weak, so it does not keep a
    // removed child alive.
    std::weak_ptr<ViewController> shown_;
};

}  // namespace ui
