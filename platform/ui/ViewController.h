// A screen: it owns a view tree (loaded on first use), hears its lifecycle,
// and stands in the tree of screens (navigation stacks, tabs, child screens,
// presented screens).
//
// Lifecycle. `view()` loads the view once: loadView (from the screen's
// interface description, a nib named after the class, or a plain view of the
// screen's size), then viewDidLoad. Appearance callbacks come in the
// platform's order, each once per transition:
//   push B over A:      B viewDidLoad, A willDisappear, B willAppear, A didDisappear, B didAppear
//   pop B back to A:    B willDisappear, A willAppear, B didDisappear, A didAppear
//   present B over A:   B viewDidLoad, A willDisappear, B willAppear, B didAppear, A didDisappear
//   dismiss B back to A: B willDisappear, A willAppear, A didAppear, B didDisappear
//   child view added to / removed from a visible parent's view by hand:
//                       willAppear, didAppear / willDisappear, didDisappear
// Containers forward their own appearance to the children that show.
// Navigation and presentation change their state at once and run the
// callbacks on the main run loop, after the caller's code has finished (as
// the platform starts transitions on its next turn); the animated flag is
// accepted and the transitions end at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationController;
class TabBarController;
class TransitionCoordinator;
class Storyboard;
class StoryboardSegue;
struct SceneDescription;

// Edges under which a screen's view extends (beneath the bars).
struct RectEdge {
    using Edges = std::uint32_t;
    static constexpr Edges None = 0;
    static constexpr Edges Top = 1 << 0;
    static constexpr Edges Left = 1 << 1;
    static constexpr Edges Bottom = 1 << 2;
    static constexpr Edges Right = 1 << 3;
    static constexpr Edges All = 15;
};

// How a presented screen covers the one below: full screen (the covered
// screen disappears and leaves the window) or over it (the covered screen
// stays, as alerts do).
enum class ModalPresentationStyle { FullScreen, OverFullScreen };

struct InterfaceOrientationMask {
    using Mask = std::uint32_t;
    static constexpr Mask Portrait = 1 << 1;
    static constexpr Mask PortraitUpsideDown = 1 << 2;
    static constexpr Mask LandscapeRight = 1 << 3;
    static constexpr Mask LandscapeLeft = 1 << 4;
    static constexpr Mask Landscape = LandscapeLeft | LandscapeRight;
    static constexpr Mask All = Portrait | PortraitUpsideDown | Landscape;
    static constexpr Mask AllButUpsideDown = Portrait | Landscape;
};

class ViewController : public Responder {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    // --- the view
    // Loads the view when needed (loadView then viewDidLoad, once).
    ViewPtr view();
    void setView(const ViewPtr& view);
    bool isViewLoaded() const { return view_ != nullptr; }
    ViewPtr viewIfLoaded() const { return view_; }
    void loadViewIfNeeded() { (void)view(); }

    // Makes the view: from the interface description when the screen came
    // from one, else from the nib named `nibName` (the class name when
    // empty) when there is one, else a plain view the size of the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void didReceiveMemoryWarning() {}
    // Called once the screen has been made from an interface description.
    virtual void awakeFromNib() {}

    std::string nibName;

    // --- appearance
    Appearance appearance() const { return appearance_; }
    bool isVisible() const { return appearance_ == Appearance::Appeared; }
    // Starts and ends an appearance transition: sends will/did appear or
    // disappear to this screen and to the children that show, each once.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // --- titles and bars
    std::string title;
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item) { tabBarItem_ = std::move(item); }
    RectEdge::Edges edgesForExtendedLayout = RectEdge::All;
    bool extendedLayoutIncludesOpaqueBars = false;
    bool automaticallyAdjustsScrollViewInsets = true;
    bool hidesBottomBarWhenPushed = false;
    // The full-screen pop gesture's per-screen settings: the navigation bar
    // is hidden while this screen is on top when it prefers so, and the
    // swipe back is off while it is on top when disabled.
    bool fd_prefersNavigationBarHidden = false;
    bool fd_interactivePopDisabled = false;

    // --- containment
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Sends the child willMoveToParentViewController(this); the caller adds
    // the child's view and then sends didMoveToParentViewController.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Removes this screen from its parent and sends didMoveToParentViewController(nothing).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& parent) { (void)parent; }
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& parent) { (void)parent; }

    // The nearest navigation or tab bar controller above this screen.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // --- presentation
    // Presents the screen over the whole window. The completion runs after
    // the transition's callbacks. Presenting from a screen that is not in a
    // window, or while something is already presented, is refused with a log.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = nullptr);
    // Dismisses what this screen presented, or this screen when it was
    // presented and presents nothing.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;

    // --- segues and the interface description
    // The storyboard the screen came from, if any.
    std::shared_ptr<Storyboard> storyboard() const { return storyboard_; }
    virtual bool shouldPerformSegueWithIdentifier(const std::string& identifier, const fnd::ObjectPtr& sender);
    virtual void prepareForSegue(const std::shared_ptr<StoryboardSegue>& segue, const fnd::ObjectPtr& sender);
    // Runs the segue of this screen's scene: the destination is made,
    // prepareForSegue is sent, then it is pushed or presented. An unknown
    // identifier is logged and does nothing.
    void performSegueWithIdentifier(const std::string& identifier, const fnd::ObjectPtr& sender);

    // --- rotation, back button
    virtual bool shouldAutorotate() { return true; }
    virtual InterfaceOrientationMask::Mask supportedInterfaceOrientations() {
        return InterfaceOrientationMask::AllButUpsideDown;
    }
    // Sent to every visible screen before the interface turns to `size` (the
    // screen still has its old size); what it lays out for the new size goes
    // into the coordinator's animateAlongsideTransition, which runs once the
    // new size is applied.
    virtual void viewWillTransitionToSize(Size size, const std::shared_ptr<TransitionCoordinator>& coordinator) {
        (void)size;
        (void)coordinator;
    }
    // Sent to every visible screen when the interface has turned (the screen
    // already has its new size), before the turn's animation of `duration`.
    virtual void willAnimateRotationToInterfaceOrientation(long orientation, double duration) {
        (void)orientation;
        (void)duration;
    }
    // Asked before the navigation bar's back button pops this screen; false
    // keeps it (the screen may have navigated itself).
    virtual bool navigationShouldPopOnBackButton() { return true; }

    // --- responder chain: the view's superview, else the parent or presenting screen
    std::shared_ptr<Responder> nextResponder() const override;

    // --- for containers, windows and the description loader
    // Brings bars and other derived views up to date before hit testing,
    // drawing or reading the tree; containers pass it on to what shows.
    virtual void prepareForDisplay();
    void setStoryboard(std::shared_ptr<Storyboard> storyboard, std::shared_ptr<const SceneDescription> scene);
    const std::shared_ptr<const SceneDescription>& sceneDescription() const { return scene_; }
    // Keeps the other objects of the screen's description alive with the screen.
    void retainDescriptionObjects(std::vector<fnd::ObjectPtr> objects) { descriptionObjects_ = std::move(objects); }
    // The screen showing on top of this one's presentation chain.
    std::shared_ptr<ViewController> topPresentedViewController();

    static void outlets(OutletTable<ViewController>& table);

protected:
    // The children whose appearance follows this screen's: by default those
    // whose views are inside this screen's view.
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
    // Whether children's views added to and removed from this screen's
    // visible view by hand get appearance callbacks (containers that drive
    // their children themselves say no).
    virtual bool forwardsChildViewAppearance() const { return true; }
    // Called at the start of an appearance transition, before the children
    // are asked: containers put the showing child's view in place.
    virtual void prepareChildrenForAppearance() {}
    // Sets the children at once, with no parent callbacks (containers that
    // send them at their own moments).
    void setChildren(std::vector<std::shared_ptr<ViewController>> children);

private:
    friend struct ViewControllerAccess;
    void sendAppearanceCallback(bool did, bool appearing, bool animated);
    void runPresentation(std::shared_ptr<ViewController> presented, bool animated, std::function<void()> completion);
    void runDismissal(bool animated, std::function<void()> completion);
    // The outermost screen of this one's containers: the one that presents.
    std::shared_ptr<ViewController> presentationHost();

    ViewPtr view_;
    // Subscribed on view_: a child's view moved by hand brings its appearance callbacks.
    std::shared_ptr<View::WindowObserver> windowObserver_;
    bool loadingView_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool transitionAnimated_ = false;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Where this screen's view stood while something it presented covers the window.
    std::weak_ptr<View> coveredSuperview_;
    std::size_t coveredIndex_ = 0;
    std::shared_ptr<Storyboard> storyboard_;
    std::shared_ptr<const SceneDescription> scene_;
    std::vector<fnd::ObjectPtr> descriptionObjects_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace ui
