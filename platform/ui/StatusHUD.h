// The class-level status display: an error, a success or a status text shown
// in the middle of the key window without an owner view. Error and success
// displays hide themselves after a moment; a status stays until dismissed.
// Without a mask the screen under it stays usable; any mask (clear, black,
// gradient) keeps touches from it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class StatusHUD {
public:
    enum class Kind { None, Status, Success, Error };
    enum class MaskType { None = 1, Clear, Black, Gradient };

    static void showWithStatus(const std::string& status, MaskType maskType = MaskType::None);
    static void showSuccessWithStatus(const std::string& status);
    static void showErrorWithStatus(const std::string& status);
    static void dismiss();

    // What shows now (for tests and the driver).
    static Kind currentKind();
    static std::string currentStatus();
    static bool isVisible() { return currentKind() != Kind::None; }

    // Seconds an error or success display stays.
    static constexpr double kDisplayDuration = 1.5;
};

}  // namespace ui
