// The class-level status display: an error, a success or a status text shown
// in the middle of the key window. Error and success displays hide
// themselves after a moment. A status belongs to the screen on top of the
// key window when it is shown, the screen that waits for it: it stays until
// dismissed, another display takes its place, or that screen leaves for
// good (popped, dismissed, gone: ScreenDeparture.h), so a screen left while
// its request is out never leaves its status behind, whether or not the
// request's callback still runs. While another screen lies over its screen
// (a login pushed meanwhile) it steps aside, hidden and taking no touch,
// and shows again when its screen does (ScreenCover.h). Without a mask the
// screen under it stays usable; any mask (clear, black, gradient) keeps
// touches from the window.
//
// Under a ui::NoticeMute nothing new shows: an error or success display
// only takes a status down, one shown before the mute's work began.
//
// When the box goes empty (dismissed, an error or success display over, a
// status whose screen left) kStatusHUDDidDisappearNotification is posted on
// the default centre; not when another display takes the place of one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class ViewController;

inline constexpr const char* kStatusHUDDidDisappearNotification = "QDStatusHUDDidDisappearNotification";

class StatusHUD {
public:
    enum class Kind { None, Status, Success, Error };
    enum class MaskType { None = 1, Clear, Black, Gradient };

    static void showWithStatus(const std::string& status, MaskType maskType = MaskType::None);
    // A status that belongs to `screen` rather than to the screen on top now.
    static void showWithStatus(const std::string& status, MaskType maskType,
                               const std::shared_ptr<ViewController>& screen);
    static void showSuccessWithStatus(const std::string& status);
    static void showErrorWithStatus(const std::string& status);
    static void dismiss();

    // What shows now (for tests and the driver).
    static Kind currentKind();
    static std::string currentStatus();
    static bool isVisible() { return currentKind() != Kind::None; }
    // How many statuses have been shown so far: the number of the newest.
    static std::uint64_t statusesShown();

    // Seconds an error or success display stays.
    static constexpr double kDisplayDuration = 1.5;
};

}  // namespace ui
