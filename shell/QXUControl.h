// A control that carries the record it stands for, so that one action serves
// a row of such controls and reads the record back from its sender.
// `userObject` is nil until a screen sets it and is released with the
// control. Every way of making one (`make`, `makeWithFrame`, an interface
// description) runs `_init` once (shell/QXUInit.h).
#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "shell/QXUInit.h"

class QXUControl : public QXUInitHook<QXUControl, ui::Control> {
public:
    using QXUInitHook::QXUInitHook;

    fnd::Value userObject;
};
