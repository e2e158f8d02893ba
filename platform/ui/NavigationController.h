// A stack of screens with a navigation bar. Push, pop, pop-to and
// set-stack change the stack at once (viewControllers and
// topViewController answer the new stack right away); the views swap and
// the appearance callbacks follow on the main run loop, in the platform's
// order (ViewController.h). Changes made before the loop turns collapse
// into one transition from the screen shown to the new top, as on the
// platform.
//
// A screen already on the stack cannot be pushed again: the push is
// refused with a logged error rather than corrupting the stack.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace ui {

class PanGestureRecognizer;

class NavigationController : public ViewController {
public:
    NavigationController();
    // `initWithRootViewController:`.
    static std::shared_ptr<NavigationController> withRootViewController(const std::shared_ptr<ViewController>& root);

    // --- the stack
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated);
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped screen; nothing when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The popped screens; nothing when the screen is not on the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // The screen presented over the stack when there is one, else the top.
    std::shared_ptr<ViewController> visibleViewController() const;

    // --- the bar
    std::shared_ptr<NavigationBar> navigationBar() const { return navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // The swipe back from the left edge; set `enabled` on it to turn it off.
    std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer() const { return popGesture_; }
    // Honour each screen's fd_prefersNavigationBarHidden while it is on top.
    bool fd_viewControllerBasedNavigationBarAppearanceEnabled = true;

    // What the bar's back button does: asks the top screen, then pops.
    void backButtonTapped();

    void loadView() override;
    void prepareForDisplay() override;

protected:
    // The back item the bar shows over a screen pushed on `below`; nothing
    // gives a back button titled with `below`'s title. By default `below`'s
    // own backBarButtonItem; a subclass may give one to every screen.
    virtual std::shared_ptr<BarButtonItem> backBarButtonItemFor(ViewController& below);

    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    bool forwardsChildViewAppearance() const override { return false; }
    void prepareChildrenForAppearance() override;

private:
    struct ParentMove {
        std::shared_ptr<ViewController> controller;
        bool added;
    };
    bool refusePush(const std::shared_ptr<ViewController>& controller) const;
    void take(const std::shared_ptr<ViewController>& controller);
    void release(const std::shared_ptr<ViewController>& controller);
    void scheduleTransition(bool animated);
    void runTransition();
    void install(const std::shared_ptr<ViewController>& controller);
    void layoutContent();
    void applyBarPreference(const std::shared_ptr<ViewController>& controller);
    void syncBar();
    void popGestureChanged();

    std::shared_ptr<NavigationBar> navigationBar_;
    std::shared_ptr<PanGestureRecognizer> popGesture_;
    std::weak_ptr<ViewController> displayed_;
    std::vector<ParentMove> pendingMoves_;
    bool transitionPending_ = false;
    bool transitionAnimated_ = false;
    std::set<const ViewController*> barPreferenceScreens_;
};

}  // namespace ui
