// Six-digit hexadecimal colour texts, optionally after "0X" and then "#":
// trimmed and upper-cased first; anything else gives the fallback colour. A
// two-digit group that is no hexadecimal number reads as 0.
#pragma once

#include <string_view>

#include "platform/ui/Color.h"

namespace qxu {
ui::Color colorFromHexText(std::string_view text, const ui::Color& fallback);
}

// `hexStringToColor:` — black when the text cannot be read.
class BgColor {
public:
    static ui::Color hexStringToColor(std::string_view text) {
        return qxu::colorFromHexText(text, ui::Color::blackColor());
    }
};

// `colorWithHex:` — the clear colour when the text cannot be read.
class QXUtil {
public:
    static ui::Color colorWithHex(std::string_view text) {
        return qxu::colorFromHexText(text, ui::Color::clearColor());
    }
};
