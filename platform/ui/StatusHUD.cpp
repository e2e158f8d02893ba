#include "platform/ui/StatusHUD.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NoticeMute.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

struct Display {
    StatusHUD::Kind kind = StatusHUD::Kind::None;
    std::string status;
    std::shared_ptr<ProgressHUD> hud;
    std::shared_ptr<fnd::Timer> dismissTimer;
    // A status belongs to the screen it was shown over: it steps aside while
    // another screen lies over that one, and ends when it leaves.
    std::shared_ptr<ScreenCover> owner;
    // Which status it is, counted from the first (0: none).
    std::uint64_t number = 0;
};

std::uint64_t statusesShownSoFar = 0;

Display& display() {
    // Never destroyed: a waiter let go while the process ends (an order
    // still out) may still take its status down.
    static Display* current = new Display;
    return *current;
}

// Takes down what shows; whether the box is then said to be empty is the caller's.
bool clear() {
    auto& d = display();
    const bool shown = d.kind != StatusHUD::Kind::None;
    if (d.dismissTimer) d.dismissTimer->invalidate();
    if (d.hud) d.hud->hide(false);
    d = Display{};
    return shown;
}

void show(StatusHUD::Kind kind, const std::string& status, StatusHUD::MaskType maskType, bool timed,
          std::shared_ptr<ViewController> owner = nullptr) {
    if (NoticeMute::isOn()) {
        // Muted: a word that would have taken a status's place still ends it, and says nothing.
        const auto& shown = display();
        if (kind != StatusHUD::Kind::Status && shown.kind == StatusHUD::Kind::Status &&
            NoticeMute::mayEndStatus(shown.number))
            StatusHUD::dismiss();
        return;
    }
    clear();
    auto& d = display();
    d.kind = kind;
    if (kind == StatusHUD::Kind::Status) d.number = ++statusesShownSoFar;
    d.status = status;
    if (auto window = Application::sharedApplication()->keyWindow()) {
        d.hud = ProgressHUD::showHUDAddedTo(window, false);
        d.hud->setMode(kind == StatusHUD::Kind::Status ? ProgressHUD::Mode::Indeterminate : ProgressHUD::Mode::Text);
        d.hud->setLabelText(status);
        // Without a mask touches go through to the screen; a mask takes them.
        d.hud->userInteractionEnabled = maskType != StatusHUD::MaskType::None;
        if (!timed) {
            if (!owner) owner = topScreen(*window);
            if (owner) d.owner = ScreenCover::watch(owner, d.hud, [] { StatusHUD::dismiss(); });
        }
    }
    if (timed) {
        d.dismissTimer =
            fnd::Timer::make(StatusHUD::kDisplayDuration, false, [](fnd::Timer&) { StatusHUD::dismiss(); });
        fnd::RunLoop::main().addTimer(d.dismissTimer, fnd::RunLoopModes::common());
    }
}

}  // namespace

void StatusHUD::showWithStatus(const std::string& status, MaskType maskType) {
    show(Kind::Status, status, maskType, false);
}
void StatusHUD::showWithStatus(const std::string& status, MaskType maskType,
                               const std::shared_ptr<ViewController>& screen) {
    show(Kind::Status, status, maskType, false, screen);
}
void StatusHUD::showSuccessWithStatus(const std::string& status) { show(Kind::Success, status, MaskType::None, true); }
void StatusHUD::showErrorWithStatus(const std::string& status) { show(Kind::Error, status, MaskType::None, true); }

void StatusHUD::dismiss() {
    if (clear()) fnd::NotificationCenter::defaultCenter().post(kStatusHUDDidDisappearNotification);
}

StatusHUD::Kind StatusHUD::currentKind() { return display().kind; }
std::uint64_t StatusHUD::statusesShown() { return statusesShownSoFar; }
std::string StatusHUD::currentStatus() { return display().status; }

}  // namespace ui
