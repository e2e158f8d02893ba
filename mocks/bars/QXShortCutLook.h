// The looks the shortcut bars share: caption colours (normal one third grey,
// selected and pressed the theme colour #23ACC4) and the 50-point height.
#pragma once

#include "platform/ui/Color.h"

struct QXShortCutLook {
    static constexpr double kHeight = 50;
    static ui::Color normalColour() { return ui::Color::rgba(85 / 255.0, 85 / 255.0, 85 / 255.0, 1); }
    static ui::Color selectedColour() { return ui::Color::rgb255(35, 172, 196); }
};
