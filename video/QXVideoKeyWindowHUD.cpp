/*
 * Shows a two-second text message on the application's key window. With no key window the message
 * is dropped silently. The one-argument form sends an empty title.
 */
#include "video/QXVideoKeyWindowHUD.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "shell/QXUScreen.h"

namespace videohud {

void showOnKeyWindow(const std::string& detailText) { showOnKeyWindow({}, detailText); }

void showOnKeyWindow(const std::string& title, const std::string& detailText) {
    auto window = ui::Application::sharedApplication()->keyWindow();
    if (!window) return;
    qxu::showHUDWithText(window, title, detailText, 2.0);
}

}  // namespace videohud
