// The text field of the QXU classes: no payload, only the one set-up hook
// `_init` that every way of making one runs once (shell/QXUInit.h); it does
// nothing here.
#pragma once

#include <memory>

#include "platform/ui/TextField.h"
#include "shell/QXUInit.h"

class QXUTextField : public ui::TextField {
public:
    using TextField::TextField;

    // `init`, set up.
    template <class T = QXUTextField>
    static std::shared_ptr<T> make() {
        return qxu::makeWithInit<T>();
    }
    // `initWithFrame:`, set up.
    template <class T = QXUTextField>
    static std::shared_ptr<T> makeWithFrame(const ui::Rect& frame) {
        return qxu::makeWithInit<T>(frame);
    }

    virtual void _init() {}
};
