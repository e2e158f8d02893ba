#include "platform/ui/StatusHUD.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NoticeMute.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

struct Display {
    StatusHUD::Kind kind = StatusHUD::Kind::None;
    std::string status;
    std::shared_ptr<ProgressHUD> hud;
    std::shared_ptr<fnd::Timer> dismissTimer;
    // A status ends with the screen it was shown over.
    std::shared_ptr<ScreenDeparture> ownerLeaves;
};

Display& display() {
    static Display current;
    return current;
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

void show(StatusHUD::Kind kind, const std::string& status, StatusHUD::MaskType maskType, bool timed) {
    if (NoticeMute::isOn()) {
        // Muted: a word that would have taken a status's place still ends it, and says nothing.
        if (kind != StatusHUD::Kind::Status && display().kind == StatusHUD::Kind::Status) StatusHUD::dismiss();
        return;
    }
    clear();
    auto& d = display();
    d.kind = kind;
    d.status = status;
    if (auto window = Application::sharedApplication()->keyWindow()) {
        d.hud = ProgressHUD::showHUDAddedTo(window, false);
        d.hud->setMode(kind == StatusHUD::Kind::Status ? ProgressHUD::Mode::Indeterminate : ProgressHUD::Mode::Text);
        d.hud->setLabelText(status);
        // Without a mask touches go through to the screen; a mask takes them.
        d.hud->userInteractionEnabled = maskType != StatusHUD::MaskType::None;
        if (!timed) {
            if (auto owner = topScreen(*window))
                d.ownerLeaves = ScreenDeparture::watch(owner, [] { StatusHUD::dismiss(); });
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
void StatusHUD::showSuccessWithStatus(const std::string& status) { show(Kind::Success, status, MaskType::None, true); }
void StatusHUD::showErrorWithStatus(const std::string& status) { show(Kind::Error, status, MaskType::None, true); }

void StatusHUD::dismiss() {
    if (clear()) fnd::NotificationCenter::defaultCenter().post(kStatusHUDDidDisappearNotification);
}

StatusHUD::Kind StatusHUD::currentKind() { return display().kind; }
std::string StatusHUD::currentStatus() { return display().status; }

}  // namespace ui
