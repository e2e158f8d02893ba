/*
 * Tracks whether the keyboard shows in one process-wide flag and, on each change, posts the will
 * and did notifications back to back on the default centre. Both notifications carry the same end
 * frame and duration. Beginning and ending editing do nothing when the flag already says so, so a
 * repeated call posts nothing.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {
bool& visibleFlag() {
    static bool visible = false;
    return visible;
}

void announce(const char* will, const char* did, const Rect& end) {
    fnd::Dictionary info{{Keyboard::kFrameEndUserInfoKey, Keyboard::valueFromRect(end)},
                         {Keyboard::kAnimationDurationUserInfoKey, Keyboard::kAnimationDuration}};
    auto& center = fnd::NotificationCenter::defaultCenter();
    center.post(will, nullptr, info);
    center.post(did, nullptr, info);
}
}  // namespace

bool Keyboard::isVisible() { return visibleFlag(); }

Rect Keyboard::shownFrame() {
    Rect screen = Screen::mainScreen().bounds();
    // Pinned to the bottom edge at full width: on a 320 × 568 portrait screen this is {0, 352,
    // 320, 216}.
    return {0, screen.height() - kHeight, screen.width(), kHeight};
}

Rect Keyboard::rectFromValue(const fnd::Value& value) {
    return {value["x"].doubleValue(), value["y"].doubleValue(), value["width"].doubleValue(),
            value["height"].doubleValue()};
}

fnd::Value Keyboard::valueFromRect(const Rect& rect) {
    return fnd::Dictionary{
        {"x", rect.origin.x}, {"y", rect.origin.y}, {"width", rect.size.width}, {"height", rect.size.height}};
}

void Keyboard::inputDidBeginEditing() {
    if (visibleFlag()) return;
    visibleFlag() = true;
    announce(kWillShowNotification, kDidShowNotification, shownFrame());
}

void Keyboard::inputDidEndEditing() {
    if (!visibleFlag()) return;
    visibleFlag() = false;
    // The hidden end frame lies just below the screen, the shown frame moved down by its own
    // height: y 352 becomes 568.
    Rect hidden = shownFrame().offsetBy(0, kHeight);
    announce(kWillHideNotification, kDidHideNotification, hidden);
}

void Keyboard::reset() { visibleFlag() = false; }

}  // namespace ui
