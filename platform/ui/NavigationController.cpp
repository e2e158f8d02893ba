/*
 * Keeps a stack of child screens and shows only the top one, under a navigation bar, inside a
 * full-screen container. Every push, pop or set records pending parent moves, replaces the
 * children and schedules one transition. runTransition then swaps the displayed view with
 * appearance callbacks and refreshes the bar. Only after that does it send
 * didMoveToParentViewController for each recorded move. Until the view loads, transitions run at
 * once; afterwards they run later on the main queue. An edge pan on the container and the bar's
 * back button both pop, subject to the top screen's hooks.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS_AS(ui::NavigationController, "NavigationController");

namespace ui {

namespace {

// The bar sits below a 20-point status strip, so its bottom is at 64.
constexpr double kStatusBarHeight = 20;
// The swipe back starts this close to the left edge and pops when it ends this far right.
constexpr double kEdgeWidth = 30;
// A share of the container width: on a 320-wide screen the swipe must end 96 points or more to the
// right.
constexpr double kPopDistanceShare = 0.3;

// The pop gesture only begins for an edge swipe with a screen to go back to.
class PopGestureDelegate : public fnd::Object, public GestureRecognizerDelegate {
public:
    explicit PopGestureDelegate(std::weak_ptr<NavigationController> navigation) : navigation_(std::move(navigation)) {}

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
        auto navigation = navigation_.lock();
        // There must be a screen to go back to, and the top screen can switch the gesture off.
        if (!navigation || navigation->viewControllers().size() < 2) return false;
        auto top = navigation->topViewController();
        if (top && top->fd_interactivePopDisabled) return false;
        auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
        auto view = navigation->viewIfLoaded();
        if (!pan || !view) return false;
        Point start = pan->locationInView(view);
        Point moved = pan->translationInView(view);
        // start.x − moved.x is where the finger first touched: now at 50 after moving 25 right
        // means it began at 25, inside the 30-point edge; moved.x > 0 requires a rightward swipe.
        return start.x - moved.x <= kEdgeWidth && moved.x > 0;
    }

private:
    std::weak_ptr<NavigationController> navigation_;
};

}  // namespace

NavigationController::NavigationController()
    : navigationBar_(std::make_shared<NavigationBar>()), popGesture_(std::make_shared<PanGestureRecognizer>()) {}

std::shared_ptr<NavigationController> NavigationController::withRootViewController(
    const std::shared_ptr<ViewController>& root) {
    auto navigation = std::make_shared<NavigationController>();
    navigation->setViewControllers({root}, false);
    return navigation;
}

void NavigationController::loadView() {
    auto container = std::make_shared<View>(Screen::mainScreen().bounds());
    container->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    navigationBar_->setFrame({0, kStatusBarHeight, container->bounds().width(), NavigationBar::kHeight});
    container->addSubview(navigationBar_);
    setView(container);
    // Wired here rather than in viewDidLoad, which subclasses override.
    std::weak_ptr<NavigationController> weakSelf = self<NavigationController>();
    navigationBar_->onBack = fnd::bindToOwner<>(weakSelf, &NavigationController::backButtonTapped);
    auto delegate = std::make_shared<PopGestureDelegate>(weakSelf);
    // Held as the container's associated object, keyed by its own address, so the delegate lives
    // as long as the container.
    container->setAssociatedObject(delegate.get(), delegate);
    popGesture_->delegate = delegate;
    popGesture_->addTarget(self<NavigationController>(), &NavigationController::popGestureChanged);
    container->addGestureRecognizer(popGesture_);
}

// --- the stack

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    const auto& stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

bool NavigationController::refusePush(const std::shared_ptr<ViewController>& controller) const {
    // Refuses, with a log, null, nested navigation controllers and a screen already on the stack.
    if (!controller) return true;
    if (std::dynamic_pointer_cast<NavigationController>(controller)) {
        fnd::log("Error: pushing a navigation controller (%@) is not supported", controller->description());
        return true;
    }
    const auto& stack = viewControllers();
    if (std::find(stack.begin(), stack.end(), controller) != stack.end()) {
        fnd::log("Error: pushing the same view controller instance (%@) more than once is not supported",
                 controller->description());
        return true;
    }
    return false;
}

void NavigationController::take(const std::shared_ptr<ViewController>& controller) {
    // A screen still in another parent leaves it first.
    if (auto parent = controller->parentViewController()) controller->removeFromParentViewController();
    controller->willMoveToParentViewController(self<NavigationController>());
    // didMoveToParentViewController is held back until runTransition, after the views are swapped.
    pendingMoves_.push_back({controller, true});
}

void NavigationController::release(const std::shared_ptr<ViewController>& controller) {
    controller->willMoveToParentViewController(nullptr);
    pendingMoves_.push_back({controller, false});
    // A removed screen forgets its bar preference; a later push records it again.
    barPreferenceScreens_.erase(controller.get());
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (refusePush(controller)) return;
    // A push records both the screen below and the new one, so both get their
    // fd_prefersNavigationBarHidden applied as they show.
    if (auto below = topViewController()) barPreferenceScreens_.insert(below.get());
    barPreferenceScreens_.insert(controller.get());
    take(controller);
    auto stack = viewControllers();
    stack.push_back(controller);
    setChildren(std::move(stack));
    scheduleTransition(animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    const auto& stack = viewControllers();
    if (stack.size() < 2) return nullptr;
    // Pops one screen, the top one, which popToViewController lists first.
    auto popped = popToViewController(stack[stack.size() - 2], animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto stack = viewControllers();
    auto it = std::find(stack.begin(), stack.end(), controller);
    if (it == stack.end()) {
        fnd::log("Error: tried to pop to a view controller that doesn't exist (%@)",
                 controller ? controller->description() : std::string("(null)"));
        return {};
    }
    // Everything above the target; popping to the top itself changes nothing.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    if (popped.empty()) return popped;
    // The platform lists the popped screens top first.
    std::reverse(popped.begin(), popped.end());
    for (const auto& gone : popped) release(gone);
    stack.erase(it + 1, stack.end());
    setChildren(std::move(stack));
    scheduleTransition(animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    const auto& stack = viewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front(), animated);
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated) {
    std::vector<std::shared_ptr<ViewController>> fresh;
    for (const auto& controller : controllers) {
        // One bad entry refuses the whole list and leaves the stack as it was.
        if (!controller || std::find(fresh.begin(), fresh.end(), controller) != fresh.end() ||
            std::dynamic_pointer_cast<NavigationController>(controller)) {
            fnd::log("Error: setViewControllers refused a missing, repeated or navigation controller entry");
            return;
        }
        fresh.push_back(controller);
    }
    const auto old = viewControllers();
    // Screens in both lists keep their parent and get no move callbacks; only removed ones are
    // released and only new ones taken.
    for (const auto& gone : old) {
        if (std::find(fresh.begin(), fresh.end(), gone) == fresh.end()) release(gone);
    }
    for (const auto& added : fresh) {
        if (std::find(old.begin(), old.end(), added) == old.end()) take(added);
    }
    setChildren(fresh);
    scheduleTransition(animated);
}

// --- transitions

void NavigationController::scheduleTransition(bool animated) {
    if (!isViewLoaded()) {
        // Nothing shows yet: the stack is simply set up (as when made with a root).
        runTransition();
        return;
    }
    // Several changes in one turn of the main queue merge into a single transition, animated if
    // any of them asked.
    transitionAnimated_ = transitionAnimated_ || animated;
    if (transitionPending_) return;
    transitionPending_ = true;
    fnd::dispatchAsyncMain(this, &NavigationController::runTransition);
}

void NavigationController::runTransition() {
    transitionPending_ = false;
    bool animated = transitionAnimated_;
    transitionAnimated_ = false;
    auto top = topViewController();
    auto old = displayed_.lock();
    // Compares only the start and end of the merged changes: a push then a pop in one turn leaves
    // top equal to old, so nothing is swapped, though parent moves are still delivered.
    if (isViewLoaded() && top != old) {
        bool visible = isVisible();
        if (top) top->loadViewIfNeeded();
        // Appearance calls go out only while this controller is visible: both begins, then the
        // view swap, then both ends.
        if (visible && old) old->beginAppearanceTransition(false, animated);
        if (visible && top) top->beginAppearanceTransition(true, animated);
        if (visible) applyBarPreference(top);
        if (old && old->viewIfLoaded()) old->viewIfLoaded()->removeFromSuperview();
        install(top);
        if (visible && old) old->endAppearanceTransition();
        if (visible && top) top->endAppearanceTransition();
    }
    auto moves = std::move(pendingMoves_);
    // Clearing after the move leaves an empty list for moves queued from within the callbacks.
    pendingMoves_.clear();
    auto me = self<NavigationController>();
    for (const auto& move : moves) move.controller->didMoveToParentViewController(move.added ? me : nullptr);
}

void NavigationController::install(const std::shared_ptr<ViewController>& controller) {
    displayed_ = controller;
    if (!controller) return;
    auto content = controller->view();
    content->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    // Inserted below the bar so the bar stays on top.
    view()->insertSubviewBelowSubview(content, navigationBar_);
    layoutContent();
    syncBar();
}

void NavigationController::prepareChildrenForAppearance() {
    auto top = topViewController();
    // Just before this controller appears, puts the top screen in place if the deferred transition
    // has not done so yet.
    if (top && displayed_.lock() != top) {
        if (auto old = displayed_.lock(); old && old->viewIfLoaded()) old->viewIfLoaded()->removeFromSuperview();
        install(top);
    }
    applyBarPreference(top);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    // Only the displayed screen has appearance calls forwarded to it.
    if (auto shown = displayed_.lock()) return {shown};
    return {};
}

void NavigationController::layoutContent() {
    auto top = displayed_.lock();
    if (!top || !top->viewIfLoaded() || !isViewLoaded()) return;
    Rect bounds = view()->bounds();
    navigationBar_->setFrame({0, kStatusBarHeight, bounds.width(), NavigationBar::kHeight});
    // Content starts at 0 when the bar is hidden, or when the screen extends under the top edge
    // and the bar is translucent or the screen accepts opaque bars. Otherwise it starts below the
    // bar: on a 320 × 568 screen the frame is {0, 64, 320, 504}.
    bool underBar =
        isNavigationBarHidden() || ((top->edgesForExtendedLayout & RectEdge::Top) &&
                                    (navigationBar_->isTranslucent() || top->extendedLayoutIncludesOpaqueBars));
    double topEdge = underBar ? 0 : navigationBar_->frame().maxY();
    top->viewIfLoaded()->setFrame({0, topEdge, bounds.width(), bounds.height() - topEdge});
}

// --- the bar

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    navigationBar_->setHidden(hidden);
    layoutContent();
}

void NavigationController::applyBarPreference(const std::shared_ptr<ViewController>& controller) {
    if (!controller || !fd_viewControllerBasedNavigationBarAppearanceEnabled) return;
    // Screens never recorded by a push leave the bar as it is.
    if (barPreferenceScreens_.count(controller.get()))
        setNavigationBarHidden(controller->fd_prefersNavigationBarHidden);
}

void NavigationController::syncBar() {
    auto top = displayed_.lock();
    if (!top) return;
    auto item = top->navigationItem();
    NavigationBarContent content;
    // The item's title wins; otherwise the screen's own.
    content.title = item->title.empty() ? top->title : item->title;
    content.titleView = item->titleView;
    content.leftItems = item->leftBarButtonItems;
    content.rightItems = item->rightBarButtonItems;
    const auto& stack = viewControllers();
    navigationBar_->items.clear();
    for (const auto& screen : stack) navigationBar_->items.push_back(screen->navigationItem());
    auto it = std::find(stack.begin(), stack.end(), top);
    bool leftAllowsBack = content.leftItems.empty() || item->leftItemsSupplementBackButton;
    // A back button needs a screen below and no hidesBackButton, and left items must be absent or
    // set to supplement it.
    if (it != stack.end() && it != stack.begin() && !item->hidesBackButton && leftAllowsBack) {
        auto below = *(it - 1);
        auto belowItem = below->navigationItem();
        // The title comes from the lower screen's backBarButtonItem if it has one; otherwise from
        // its item or screen title, else "Back".
        if (auto backItem = backBarButtonItemFor(*below)) {
            content.backTitle = backItem->title;
        } else {
            std::string title = belowItem->title.empty() ? below->title : belowItem->title;
            content.backTitle = title.empty() ? std::string("Back") : title;
        }
    }
    navigationBar_->showContent(content);
}

void NavigationController::prepareForDisplay() {
    syncBar();
    layoutContent();
    ViewController::prepareForDisplay();
}

std::shared_ptr<BarButtonItem> NavigationController::backBarButtonItemFor(ViewController& below) {
    return below.navigationItem()->backBarButtonItem;
}

void NavigationController::backButtonTapped() {
    auto top = topViewController();
    // The top screen can veto a back-button pop.
    if (top && !top->navigationShouldPopOnBackButton()) return;
    popViewControllerAnimated(true);
}

void NavigationController::popGestureChanged() {
    // Acts only when the pan ends.
    if (popGesture_->state() != GestureRecognizerState::Ended || !isViewLoaded()) return;
    if (popGesture_->translationInView(view()).x >= view()->bounds().width() * kPopDistanceShare) {
        popViewControllerAnimated(true);
    }
}

}  // namespace ui
