// Something laid over a screen from above it — the status box over the
// window, a busy box over its navigation controller's view — belongs to the
// screen that was on top when it was laid. While another screen lies over
// that one (a push, a presentation, another tab) the cover steps aside: it
// is hidden and takes no touch, so the screen over it (a login asked for
// meanwhile) is usable at once. It comes back when its screen shows again,
// and `departed` runs once when its screen leaves for good (ScreenDeparture).
//
//   cover_ = ui::ScreenCover::watch(ui::topScreen(*window), hud, [] { StatusHUD::dismiss(); });
//
// Dropping the watch ends it; the cover is left as it is then. The cover
// may hold its own watch (an associated object): it goes with the cover.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/View.h"

namespace ui {

class ViewController;

class ScreenCover : public fnd::Object, public View::WindowObserver {
public:
    static std::shared_ptr<ScreenCover> watch(const std::shared_ptr<ViewController>& screen, const ViewPtr& cover,
                                              std::function<void()> departed);

    ScreenCover(std::weak_ptr<View> cover, std::shared_ptr<ScreenDeparture> departure)
        : cover_(std::move(cover)), departure_(std::move(departure)) {}

    void viewWillMoveToWindow(View& view, const ViewPtr& newWindow) override;
    void viewDidMoveToWindow(View& view) override;

private:
    // Shows the cover while its screen's view is in a window, hides it while not.
    void follow(const View& screenView);

    std::weak_ptr<View> cover_;
    std::shared_ptr<ScreenDeparture> departure_;
};

}  // namespace ui
