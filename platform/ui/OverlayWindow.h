// The window above the application's window where alerts and action sheets
// are shown, one full-screen overlay each, the newest on top (and so the one
// that takes the taps). The window is visible while it holds an overlay.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Window.h"

namespace ui {

class OverlayWindow {
public:
    static std::shared_ptr<Window> shared();
    static void add(const ViewPtr& overlay);
    static void remove(const ViewPtr& overlay);
    // Bottom to top.
    static std::vector<ViewPtr> overlays();
};

}  // namespace ui
