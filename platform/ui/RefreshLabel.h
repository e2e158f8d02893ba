// The labels of the pull-to-refresh controls: centred text on a clear
// background in the given font.
#pragma once

#include <memory>

#include "platform/ui/Label.h"

namespace ui {

inline std::shared_ptr<Label> makeRefreshLabel(const Font& font) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace ui
