/*
 * Implements a screen's lifecycle: the view is loaded lazily and once, and an appearance state
 * machine sends will/did callbacks and passes them down to the children whose views show.
 * Containment links children with weak parent pointers, and presentation state lives only on the
 * outermost container, the host, found by walking up the parents. Presenting and dismissing record
 * or find the link at once, then run the callbacks on a later main-queue turn through
 * runPresentation and runDismissal. A window observer on the view gives children moved by hand
 * their appearance callbacks, and the responder chain climbs views, then parents, then the
 * presenting screen.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/NoticeMute.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBarController.h"

namespace ui {

// Friend of ViewController, so the forwarder in the anonymous namespace can ask a parent's
// protected forwardsChildViewAppearance.
struct ViewControllerAccess {
    static bool forwards(const ViewController& controller) { return controller.forwardsChildViewAppearance(); }
};

namespace {

// A child screen's view added to or removed from a visible parent's view by
// hand (a tab shell swapping its content) brings the child's appearance
// callbacks, as on the platform. Transitions that containers run themselves
// are left to them: the parent is then not settled in Appeared.
class ChildAppearanceForwarder : public View::WindowObserver {
public:
    // Weak, because the controller owns this observer through windowObserver_; a strong pointer
    // would make a cycle.
    explicit ChildAppearanceForwarder(std::weak_ptr<ViewController> controller) : controller_(std::move(controller)) {}

    // A non-null new window means the view is entering one, so this is an appearing transition,
    // always reported as not animated.
    void viewWillMoveToWindow(View&, const ViewPtr& newWindow) override {
        if (auto controller = forwardingChild()) controller->beginAppearanceTransition(newWindow != nullptr, false);
    }
    void viewDidMoveToWindow(View&) override {
        if (auto controller = forwardingChild()) controller->endAppearanceTransition();
    }

private:
    // The controller when it is a child of a visible parent that forwards appearance.
    std::shared_ptr<ViewController> forwardingChild() const {
        // Null when the controller is gone, has no parent, or its parent does not forward or is
        // not settled in Appeared.
        auto controller = controller_.lock();
        if (!controller) return nullptr;
        auto parent = controller->parentViewController();
        if (!parent || !ViewControllerAccess::forwards(*parent) || !parent->isVisible()) return nullptr;
        return controller;
    }

    std::weak_ptr<ViewController> controller_;
};

}  // namespace

}  // namespace ui

QD_REGISTER_UI_CLASS_AS(ui::ViewController, "ViewController");

namespace ui {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

void ViewController::outlets(OutletTable<ViewController>& table) { table.outlet("view", &ViewController::setView); }

ViewPtr ViewController::view() {
    // loadingView_ stops recursion: a view() call made during loadView returns the current view_,
    // which may be null, instead of loading again.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // Neither the storyboard nor a nib gave a view, so a plain view with the main screen's
        // bounds is used.
        if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
        loadingView_ = false;
        // Sent after loadingView_ is cleared, so viewDidLoad can call view() and gets the loaded
        // view.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(const ViewPtr& view) {
    // The old view is unbound first, so it no longer names this controller or feeds its observer;
    // one observer object is made once and moved between views.
    if (view_ == view) return;
    if (view_) {
        view_->setViewController({}, nullptr);
        view_->removeWindowObserver(windowObserver_);
    }
    view_ = view;
    if (view_) {
        view_->setViewController({}, self<ViewController>());
        if (!windowObserver_) windowObserver_ = std::make_shared<ChildAppearanceForwarder>(weakSelf<ViewController>());
        view_->addWindowObserver(windowObserver_);
    }
}

void ViewController::loadView() {
    // The storyboard scene wins when it describes a view; otherwise the nib is named by nibName,
    // or by className() when nibName is empty.
    if (storyboard_ && scene_ && scene_->hasView) {
        storyboard_->loadSceneView(*this);
        return;
    }
    std::string name = nibName.empty() ? className() : nibName;
    if (!Nib::exists(name)) return;
    auto objects = Nib::loadNibNamed(name, shared_from_this());
    // The nib's "view" outlet, registered in outlets(), may already have set view_ during loading;
    // if not, the first top-level View among the loaded objects is used.
    if (view_) return;
    for (const auto& object : objects) {
        if (auto view = std::dynamic_pointer_cast<View>(object)) {
            setView(view);
            return;
        }
    }
}

// --- appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Repeats are ignored: asking to appear while Appearing or Appeared sends nothing, and the
    // same holds for disappearing.
    if (appearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)) return;
    if (!appearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)) return;
    if (appearing) loadViewIfNeeded();
    appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
    transitionAnimated_ = animated;
    // Containers place the showing child's view before the callback, so appearanceChildren below
    // finds it; this screen's callback goes out before its children's.
    if (appearing) prepareChildrenForAppearance();
    sendAppearanceCallback(false, appearing, animated);
    for (const auto& child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    bool appearing = appearance_ == Appearance::Appearing;
    // Only a transition in progress ends; a second end, or an end without a begin, does nothing.
    // The animated flag is the one saved at begin.
    if (!appearing && appearance_ != Appearance::Disappearing) return;
    appearance_ = appearing ? Appearance::Appeared : Appearance::Disappeared;
    sendAppearanceCallback(true, appearing, transitionAnimated_);
    for (const auto& child : appearanceChildren()) child->endAppearanceTransition();
}

void ViewController::sendAppearanceCallback(bool did, bool appearing, bool animated) {
    if (appearing) {
        did ? viewDidAppear(animated) : viewWillAppear(animated);
    } else {
        did ? viewDidDisappear(animated) : viewWillDisappear(animated);
    }
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> showing;
    if (!view_) return showing;
    for (const auto& child : children_) {
        auto childView = child->viewIfLoaded();
        // viewIfLoaded does not load, so children whose views were never loaded are skipped. The
        // result is a separate vector, so callbacks may change children_ while it is walked.
        if (childView && childView->isDescendantOfView(view_.get())) showing.push_back(child);
    }
    return showing;
}

// --- bars

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>();
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    // Built from the title at the first call; later title changes do not reach the item.
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title, nullptr, 0);
    return tabBarItem_;
}

// --- containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // Null, this screen itself, or a child it already has is ignored; a child with another parent
    // is removed from it first, which sends that child didMoveToParentViewController(nullptr).
    if (!child || child.get() == this || child->parentViewController().get() == this) return;
    if (child->parentViewController()) child->removeFromParentViewController();
    auto me = self<ViewController>();
    // willMove goes out before the child is in children_; didMove is left to the caller.
    child->willMoveToParentViewController(me);
    children_.push_back(child);
    child->parent_ = me;
}

void ViewController::setChildren(std::vector<std::shared_ptr<ViewController>> children) {
    for (const auto& old : children_) {
        // Example: old children {A, B}, new {B, C}: A loses its parent, and B and C point here; no
        // move callbacks are sent.
        if (std::find(children.begin(), children.end(), old) == children.end()) old->parent_.reset();
    }
    auto me = self<ViewController>();
    for (const auto& child : children) child->parent_ = me;
    children_ = std::move(children);
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // A strong reference keeps this screen alive while it is erased from its parent's list, which
    // may hold the last one.
    auto keep = self<ViewController>();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent)) return navigation;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent)) return tabs;
    }
    return nullptr;
}

// --- presentation

std::shared_ptr<ViewController> ViewController::presentationHost() {
    auto host = self<ViewController>();
    while (auto parent = host->parentViewController()) host = parent;
    return host;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    auto host = const_cast<ViewController*>(this)->presentationHost();
    return host->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    auto host = const_cast<ViewController*>(this)->presentationHost();
    return host->presenting_.lock();
}

std::shared_ptr<ViewController> ViewController::topPresentedViewController() {
    auto top = presentationHost();
    while (top->presented_) top = top->presented_;
    return top;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    auto host = presentationHost();
    // A controller that already has a presenter is refused without a log.
    if (!controller || controller->presentingViewController()) return;
    // An alert is a word to the person: muted, it is not put up.
    if (NoticeMute::isOn() && dynamic_cast<const AlertController*>(controller.get())) return;
    if (host->presented_) {
        fnd::log("Warning: Attempt to present %@ on %@ which is already presenting %@", controller->description(),
                 host->description(), host->presented_->description());
        return;
    }
    if (!host->view_ || !host->view_->window()) {
        fnd::log("Warning: Attempt to present %@ on %@ whose view is not in the window hierarchy!",
                 controller->description(), host->description());
        return;
    }
    // The link is recorded at once, so a second present before the queued run is refused by the
    // check above.
    host->presented_ = controller;
    controller->presenting_ = host;
    fnd::dispatchAsyncMain([host, controller, animated, completion = std::move(completion)]() mutable {
        host->runPresentation(controller, animated, std::move(completion));
    });
}

void ViewController::runPresentation(std::shared_ptr<ViewController> presented, bool animated,
                                     std::function<void()> completion) {
    auto window = view_ ? view_->window() : nullptr;
    // The presentation was dismissed or replaced before this queued run, or the host left its
    // window: nothing happens.
    if (presented_ != presented || !window) return;
    presented->loadViewIfNeeded();
    // Only FullScreen makes the host disappear; OverFullScreen leaves it Appeared with its view in
    // place.
    bool covers = presented->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    if (covers) beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);
    auto presentedView = presented->view();
    presentedView->setFrame(window->bounds());
    window->addSubview(presentedView);
    // A covered screen leaves the window, so touches cannot reach it through the presented one.
    if (auto superview = view_->superview(); covers && superview) {
        const auto& siblings = superview->subviews();
        // The view's position among its siblings is kept so dismissal puts it back at the same
        // depth.
        coveredIndex_ = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), view_) - siblings.begin());
        coveredSuperview_ = superview;
        view_->removeFromSuperview();
    }
    presented->endAppearanceTransition();
    if (covers) endAppearanceTransition();
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    auto host = presentationHost();
    // The host when it presents something, else the screen that presented the host, so a presented
    // screen with nothing above it dismisses itself.
    auto presenter = host->presented_ ? host : host->presenting_.lock();
    if (!presenter) return;
    fnd::dispatchAsyncMain([presenter, animated, completion = std::move(completion)]() mutable {
        presenter->runDismissal(animated, std::move(completion));
    });
}

void ViewController::runDismissal(bool animated, std::function<void()> completion) {
    auto presented = presented_;
    if (!presented) return;
    // A screen presented by the presented one is dismissed first, at once, with no completion.
    if (presented->presented_) presented->runDismissal(animated, nullptr);
    bool covered = presented->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    presented->beginAppearanceTransition(false, animated);
    if (covered) beginAppearanceTransition(true, animated);
    if (auto superview = coveredSuperview_.lock()) {
        // The index is clamped to the current sibling count: with coveredIndex_ 3 and two subviews
        // left, the view goes in at 2, the end.
        superview->insertSubviewAtIndex(view(), std::min(coveredIndex_, superview->subviews().size()));
    }
    coveredSuperview_.reset();
    if (auto presentedView = presented->viewIfLoaded()) presentedView->removeFromSuperview();
    if (covered) endAppearanceTransition();
    presented->endAppearanceTransition();
    // The links are cleared only after the callbacks, so presentedViewController still reports the
    // screen while they run.
    presented->presenting_.reset();
    presented_.reset();
    if (completion) completion();
}

// --- segues

bool ViewController::shouldPerformSegueWithIdentifier(const std::string&, const fnd::ObjectPtr&) { return true; }

void ViewController::prepareForSegue(const std::shared_ptr<StoryboardSegue>&, const fnd::ObjectPtr&) {}

void ViewController::performSegueWithIdentifier(const std::string& identifier, const fnd::ObjectPtr& sender) {
    // A missing scene, unknown identifier or missing storyboard is logged and does nothing.
    const SegueDescription* segueDescription = scene_ ? scene_->segue(identifier) : nullptr;
    if (!segueDescription || !storyboard_) {
        fnd::log("Receiver (%@) has no segue with identifier '%@'", description(), identifier);
        return;
    }
    auto destination = storyboard_->instantiateViewControllerWithIdentifier(segueDescription->destination);
    auto segue =
        std::make_shared<StoryboardSegue>(identifier, self<ViewController>(), destination, segueDescription->kind);
    // The destination is made before prepareForSegue, so the receiver can configure it before
    // perform pushes or presents it.
    prepareForSegue(segue, sender);
    segue->perform();
}

void ViewController::setStoryboard(std::shared_ptr<Storyboard> storyboard,
                                   std::shared_ptr<const SceneDescription> scene) {
    storyboard_ = std::move(storyboard);
    scene_ = std::move(scene);
}

// --- responder chain and display

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // The view's superview comes first, then the parent screen, then the presenting screen, which
    // may be null.
    if (view_) {
        if (auto superview = view_->superview()) return superview;
    }
    if (auto parent = parentViewController()) return parent;
    return presenting_.lock();
}

void ViewController::prepareForDisplay() {
    // Passes to every child, shown or not, and to the presented screen; the base does no work of
    // its own.
    for (const auto& child : children_) child->prepareForDisplay();
    if (presented_) presented_->prepareForDisplay();
}

}  // namespace ui
