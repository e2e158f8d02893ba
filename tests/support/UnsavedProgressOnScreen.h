// What the screen on show says of the candidate's progress not being saved:
// the passing status's words while it is up, and the line's under the
// navigation bar while it is on screen; "" when there is none.
#pragma once

#include <memory>
#include <string>

#include "core/UnsavedProgressNotice.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/UnsavedProgressLine.h"

namespace qd::test {

inline std::string unsavedStatusSays(const ui::Driver& driver) {
    auto status = std::dynamic_pointer_cast<ui::ProgressHUD>(
        driver.viewOnScreenWithAccessibilityIdentifier(UnsavedProgressNotice::kStatusIdentifier));
    return status ? status->detailsLabelText() : std::string();
}

inline std::string unsavedLineSays(const ui::Driver& driver) {
    auto line = std::dynamic_pointer_cast<UnsavedProgressLine>(
        driver.viewOnScreenWithAccessibilityIdentifier(UnsavedProgressLine::kIdentifier));
    return line ? line->words() : std::string();
}

}  // namespace qd::test
