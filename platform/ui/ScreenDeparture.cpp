#include "platform/ui/ScreenDeparture.h"

#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Kept on a screen's view: when the view goes (with its screen, mostly),
// the watches on it look again, so a screen whose view never left a window
// (popped before it was shown) still ends what was shown over it.
class DepartureMark : public fnd::Object {
public:
    ~DepartureMark() override {
        for (const auto& watch : watches) fnd::dispatchAsyncMain(watch, &ScreenDeparture::check);
    }
    std::vector<std::weak_ptr<ScreenDeparture>> watches;
};

const char kDepartureMarkKey = 0;

void markView(View& view, const std::shared_ptr<ScreenDeparture>& watch) {
    auto mark = std::dynamic_pointer_cast<DepartureMark>(view.associatedObject(&kDepartureMarkKey));
    if (!mark) {
        mark = std::make_shared<DepartureMark>();
        view.setAssociatedObject(&kDepartureMarkKey, mark);
    }
    std::erase_if(mark->watches, [](const auto& weak) { return weak.expired(); });
    mark->watches.push_back(watch);
}

// The screen inside a container that shows now: a navigation stack's top
// (or, while a screen just pushed has not loaded its view yet, the one
// still seen under it), a tab bar's selected screen.
std::shared_ptr<ViewController> shownChild(const ViewController& screen) {
    if (auto navigation = dynamic_cast<const NavigationController*>(&screen)) {
        const auto& stack = navigation->viewControllers();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if ((*it)->isViewLoaded()) return *it;
        }
        return nullptr;
    }
    if (auto tabs = dynamic_cast<const TabBarController*>(&screen)) {
        auto selected = tabs->selectedViewController();
        return selected && selected->isViewLoaded() ? selected : nullptr;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ViewController> topScreen(const Window& window) {
    auto screen = window.rootViewController();
    if (!screen || !screen->isViewLoaded()) return nullptr;
    // A presented screen counts from when it loads its view until its
    // dismissal begins: the screen under it appears again as it goes.
    while (auto presented = screen->presentedViewController()) {
        if (!presented->isViewLoaded() || presented->appearance() == ViewController::Appearance::Disappearing) break;
        screen = presented;
    }
    while (auto child = shownChild(*screen)) screen = child;
    return screen;
}

bool standsInWindow(const ViewController& screen) {
    std::shared_ptr<ViewController> outer;
    const ViewController* current = &screen;
    for (;;) {
        if (auto parent = current->parentViewController()) outer = std::move(parent);
        else if (auto presenter = current->presentingViewController()) outer = std::move(presenter);
        else break;
        current = outer.get();
    }
    for (const auto& window : Application::sharedApplication()->windows()) {
        if (window->rootViewController().get() == current) return true;
    }
    return false;
}

std::shared_ptr<ScreenDeparture> ScreenDeparture::watch(const std::shared_ptr<ViewController>& screen,
                                                        std::function<void()> departed) {
    auto watch = std::make_shared<ScreenDeparture>(screen, std::move(departed));
    if (!screen) return watch;
    auto view = screen->viewIfLoaded();
    if (!view) return watch;
    view->addWindowObserver(watch);
    markView(*view, watch);
    return watch;
}

ScreenDeparture::ScreenDeparture(std::weak_ptr<ViewController> screen, std::function<void()> departed)
    : screen_(std::move(screen)), departed_(std::move(departed)) {}

void ScreenDeparture::viewWillMoveToWindow(View&, const ViewPtr&) {}

void ScreenDeparture::viewDidMoveToWindow(View& view) {
    // A container moves views out and back within one transition, and
    // leaves the tree of screens only after it: look once it has finished.
    if (!view.window()) fnd::dispatchAsyncMain(this, &ScreenDeparture::check);
}

void ScreenDeparture::check() {
    auto screen = screen_.lock();
    if (screen) {
        auto view = screen->viewIfLoaded();
        if ((view && view->window()) || standsInWindow(*screen)) return;
    }
    if (!departed_) return;
    // The block may drop this watch.
    auto departed = std::move(departed_);
    departed_ = nullptr;
    departed();
}

}  // namespace ui
