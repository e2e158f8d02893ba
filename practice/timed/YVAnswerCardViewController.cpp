/*
 * Implements what both answer cards share: the lifecycle hooks set the title, put the back button
 * on the navigation bar and open and close the analytics page, and three actions (choose,
 * jiaojuan, back) each close the card through its navigation controller. choose and jiaojuan reach
 * the timed screen through hostOrTopScreen, which falls back to the window's top screen when the
 * host reference is gone. viewWillAppear and viewWillDisappear work as a pair: the button is added
 * on appearing and removed and reset on disappearing, so it does not stay on the bar of the screen
 * beneath.
 */
#include "practice/timed/YVAnswerCardViewController.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kPageName = "Exam_Card";
constexpr const char* kBackImage = "back";

}  // namespace

void YVAnswerCardViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = cardTitle();
}

void YVAnswerCardViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    // The guard keeps a second button from stacking on the bar when the view appears again without
    // disappearing in between.
    if (!backBtn && navigation) {
        backBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
        backBtn->setImage(ui::Image::imageNamed(kBackImage), ui::ControlState::Normal);
        backBtn->setImage(ui::Image::imageNamed(kBackImage), ui::ControlState::Highlighted);
        backBtn->setFrame({0, 0, 100, 44});
        // The 75-point right inset keeps the image in the left 25 points of the 100-point button,
        // while the whole width stays tappable.
        backBtn->setContentEdgeInsets({0, 0, 0, 75});
        backBtn->accessibilityIdentifier = "cardBack";
        backBtn->addTarget(self<YVAnswerCardViewController>(), &YVAnswerCardViewController::back,
                           ui::ControlEvent::TouchUpInside);
        navigation->navigationBar()->addSubview(backBtn);
    }
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVAnswerCardViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (backBtn) backBtn->removeFromSuperview();
    // Resetting lets the next appearance build a fresh button.
    backBtn.reset();
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

std::shared_ptr<YVAnswerCardHost> YVAnswerCardViewController::hostOrTopScreen() const {
    if (auto screen = host()) return screen;
    auto app = ui::Application::sharedApplication();
    auto window = app ? app->keyWindow() : nullptr;
    // If the root is not a navigation controller, or its top screen is not a host, the result is
    // null and the actions only close the card.
    auto root = window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
    return root ? std::dynamic_pointer_cast<YVAnswerCardHost>(root->topViewController()) : nullptr;
}

void YVAnswerCardViewController::choose(const fnd::ObjectPtr& sender) {
    auto tile = std::dynamic_pointer_cast<ui::View>(sender);
    if (!tile) return;
    // The tile's tag less 1 is taken as the 0-based row: tile 12 scrolls the host to row 11.
    if (auto screen = hostOrTopScreen()) screen->scrollViewToRow(tile->tag - 1);
    back();
}

void YVAnswerCardViewController::jiaojuan(const fnd::ObjectPtr&) {
    auto closing = navigationController();
    // The hand-in is bound before the dismissal, so it can run as the dismissal's completion once
    // the host is on top again.
    auto handIn = fnd::bindToOwner<>(hostOrTopScreen(), &YVAnswerCardHost::readyJiaojuan);
    // With no navigation controller there is nothing to dismiss, so the hand-in runs at once.
    if (!closing) {
        handIn();
        return;
    }
    closing->dismissViewControllerAnimated(true, handIn);
}

void YVAnswerCardViewController::back() {
    if (auto navigation = navigationController()) navigation->dismissViewControllerAnimated(true);
}
