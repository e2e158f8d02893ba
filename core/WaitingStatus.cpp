/*
 * Keeps one waiting text in the shared status box while a request is out. `show` records the top
 * screen, shows the text and listens for the box emptying. Each time the box empties, the text
 * shows again while that screen still stands in the window; otherwise the status ends. `end` stops
 * listening and takes the box down only when the box still shows this text.
 */
#include "core/WaitingStatus.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::ViewController> screenOnTop() {
    auto app = ui::Application::sharedApplication();
    // With no application or no key window the screen stays empty, so the first emptying of the
    // box ends the status.
    auto window = app ? app->keyWindow() : nullptr;
    return window ? ui::topScreen(*window) : nullptr;
}

}  // namespace

std::shared_ptr<WaitingStatus> WaitingStatus::show(std::string text, ui::StatusHUD::MaskType mask) {
    auto status = std::make_shared<WaitingStatus>(std::move(text), mask);
    // This is set before `showNow`, which hands this screen to the box.
    status->screen_ = screenOnTop();
    status->showNow();
    fnd::NotificationCenter::defaultCenter().addObserver(status, ui::kStatusHUDDidDisappearNotification,
                                                         &WaitingStatus::boxEmptied);
    return status;
}

void WaitingStatus::showNow() { ui::StatusHUD::showWithStatus(text_, mask_, screen_.lock()); }

void WaitingStatus::boxEmptied() {
    if (ended_) return;
    auto screen = screen_.lock();
    // Its screen gone (left while the request was out): nothing there waits.
    if (!screen || !ui::standsInWindow(*screen)) {
        end();
        return;
    }
    showNow();
}

void WaitingStatus::end() {
    if (ended_) return;
    ended_ = true;
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
    if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status && ui::StatusHUD::currentStatus() == text_)
        ui::StatusHUD::dismiss();
}
