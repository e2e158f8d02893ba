// The option row of the practice page: text and picture areas 245 points wide, on a clear background.
#pragma once

#include <memory>

#include "questions/pages/YVOptionControl.h"

class DaTiControl : public YVOptionControl {
public:
    static std::shared_ptr<DaTiControl> withFrame(const ui::Rect& frame);
    explicit DaTiControl(const ui::Rect& frame);
};
