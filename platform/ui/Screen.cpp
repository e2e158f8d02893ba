/*
 * One shared screen; tests can change its size and scale, and reset restores them.
 */
#include "platform/ui/Screen.h"

namespace ui {

Screen& Screen::mainScreen() {
    static Screen screen;
    return screen;
}

void Screen::reset() {
    size_ = {320, 568};
    scale_ = 2;
}

}  // namespace ui
