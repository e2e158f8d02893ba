// A control that carries the record it stands for, so that one action serves
// a row of such controls and reads the record back from its sender.
// `userObject` is nil until a screen sets it and is released with the
// control. Every way of making one runs `_init` once (shell/QXUInit.h);
// `_init` does nothing here, subclasses put their common set-up there.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "shell/QXUInit.h"

class QXUControl : public ui::Control {
public:
    using Control::Control;

    // `init`: a control with an empty frame, set up.
    template <class T = QXUControl>
    static std::shared_ptr<T> make() {
        return qxu::makeWithInit<T>();
    }
    // `initWithFrame:`, set up.
    template <class T = QXUControl>
    static std::shared_ptr<T> makeWithFrame(const ui::Rect& frame) {
        return qxu::makeWithInit<T>(frame);
    }

    virtual void _init() {}

    fnd::Value userObject;
};
