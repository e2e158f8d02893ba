// The option row of the timed page: its text and picture areas grow with the
// screen (W − 75 points wide), it sets no background, and it keeps the option
// part's id as well.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "questions/pages/YVOptionControl.h"

class DaTiControl1 : public YVOptionControl {
public:
    static std::shared_ptr<DaTiControl1> withFrame(const ui::Rect& frame);
    explicit DaTiControl1(const ui::Rect& frame);

    // The option part's `id1`; set by the page.
    fnd::Value id1;
};
