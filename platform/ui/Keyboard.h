// The on-screen keyboard as the screens see it: it shows when a text input
// becomes first responder and hides when none is, announcing both on the
// default notification centre with its end frame (at the bottom of the main
// screen) and the animation duration in the user info.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace ui {

class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
    // User-info keys: the end frame as {"x", "y", "width", "height"}, the duration in seconds.
    static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static bool isVisible();
    // The frame the keyboard takes (shown) in screen coordinates.
    static Rect shownFrame();
    // A rectangle kept in user info, back.
    static Rect rectFromValue(const fnd::Value& value);
    static fnd::Value valueFromRect(const Rect& rect);

    // Called as the focus moves (Responder): shows for a text input, hides otherwise.
    static void inputDidBeginEditing();
    static void inputDidEndEditing();
    // Test hook: forgets the state between cases.
    static void reset();
};

}  // namespace ui
