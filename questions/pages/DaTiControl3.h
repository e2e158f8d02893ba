// The option row of the read-only page: text and picture areas 245 points wide, on white.
#pragma once

#include <memory>

#include "questions/pages/YVOptionControl.h"

class DaTiControl3 : public YVOptionControl {
public:
    static std::shared_ptr<DaTiControl3> withFrame(const ui::Rect& frame);
    explicit DaTiControl3(const ui::Rect& frame);
};
