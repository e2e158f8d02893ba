// The labels of the mock's detail, sign-up form and payment result: the
// system font at a size, one colour, a number of lines (0: as many as the
// text needs).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Label.h"

namespace mockdetail {

inline std::shared_ptr<ui::Label> label(double size, std::uint32_t colour, int lines = 1) {
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFontOfSize(size));
    made->setTextColor(ui::Color::hex(colour));
    made->setNumberOfLines(lines);
    return made;
}

}  // namespace mockdetail
