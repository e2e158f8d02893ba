// Compiled into the test programs that link the toolkit: a window still
// visible after a case would take the next case's touches and draw over its
// snapshots.
#include "platform/ui/Application.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Leftovers.h"

namespace {

// A case that launched the application ends its launch, as its process's
// exit did when every case had one: the shared application lets its delegate
// (and the delegate's window with its screens and their observers) go and
// forgets the addresses it opened, and the alerts and sheets a case ended on
// are taken down (a case may well end on the alert it checks).
const bool gReleased = qd::test::leftovers::addRelease([] {
    ui::Application::sharedApplication()->forgetLaunch();
    for (const auto& overlay : ui::OverlayWindow::overlays()) ui::OverlayWindow::remove(overlay);
});

// A window still visible after that is held by something that outlived the
// case (a singleton, a block still queued somewhere).
const bool gRegistered = qd::test::leftovers::add({
    "windows",
    [] {
        auto windows = ui::Application::sharedApplication()->windows();
        if (windows.empty()) return std::string();
        std::string names;
        for (const auto& window : windows) {
            auto root = window->rootViewController();
            names += (names.empty() ? "" : ", ") + window->className() + " showing " +
                     (root ? root->className() : std::string("no screen"));
        }
        return std::to_string(windows.size()) + " still visible (" + names + ")";
    },
    [] {
        for (const auto& window : ui::Application::sharedApplication()->windows()) window->setHidden(true);
    },
});

}  // namespace
