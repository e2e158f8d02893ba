// Turns a person's input on a host window into application events: a
// pointer pressed, dragged and released becomes one touch (delivered through
// the window it lands in, topmost first, as Window::touchDown/Moved/Up);
// wheel notches scroll the scroll view under the pointer (a page at a time
// when it pages); typed text and editing keys go to the first responder; and
// the application keys send the application to the background and back, or
// go back one screen. Points are in screen coordinates. Independent of any
// windowing system, so that it can be driven directly.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {
class Touch;
class Window;
class ScrollView;
}  // namespace ui

namespace host {

enum class HostKey {
    Background,      // F1: the application enters the background
    Foreground,      // F2: and comes back
    Back,            // Escape: pops the top navigation stack, else dismisses the top presented screen
    Return,          // Return: the return key of the first responder
    Delete,          // Backspace: deletes backwards in the first responder
    Dump,            // F12: the view tree to standard output
    CursorBackward,  // Left: the insertion point one character back
    CursorForward,   // Right: one character forward
};

class InputRouter {
public:
    static constexpr double kWheelStep = 40;  // points per notch

    void pointerDown(ui::Point point);
    void pointerMoved(ui::Point point);
    void pointerUp(ui::Point point);
    bool isTouching() const { return touch_ != nullptr; }

    // Notches as the wheel reports them: positive dy turns away from the
    // person (the content moves down, the offset decreases). True when something scrolled.
    bool wheel(ui::Point point, double dx, double dy);
    // Types into the first responder; false when there is none that takes text.
    bool typeText(const std::string& text);
    // False when the key had nothing to act on.
    bool press(HostKey key);

    // One screen back: the visible navigation stack pops, else the top
    // presented screen is dismissed. False when there is nowhere to go back to.
    static bool goBack();
    // The topmost visible window taking a touch at the point.
    static std::shared_ptr<ui::Window> windowAt(ui::Point point);
    // The scroll view under the point that can scroll (the innermost one).
    static std::shared_ptr<ui::ScrollView> scrollViewAt(ui::Point point);
    // Moves the insertion point of the focused text field or view; false when none has focus.
    static bool moveCursor(bool forward);

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::Touch> touch_;
};

}  // namespace host
