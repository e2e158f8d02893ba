// A button that carries its row's dictionary (`dic`) and its practice
// category (`detail`), for the category and score-report rows whose buttons
// share one action. The button reads none of the category's fields, so it
// holds it as any object (the category record lives above the shell);
// readers check its class. Both are released with the button.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"

class YVButton : public ui::Button {
public:
    using Button::Button;

    fnd::Value dic;
    fnd::ObjectPtr detail;
};
