// The text field of the QXU classes: no payload, only the one set-up hook
// `_init` that every way of making one (`make`, `makeWithFrame`, an interface
// description) runs once (shell/QXUInit.h).
#pragma once

#include "platform/ui/TextField.h"
#include "shell/QXUInit.h"

class QXUTextField : public QXUInitHook<QXUTextField, ui::TextField> {
public:
    using QXUInitHook::QXUInitHook;
};
