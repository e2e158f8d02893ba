// A button that carries the record it stands for (`userObject`, nil until
// set, released with the button), so that one action serves a row of
// buttons. Every way of making one runs `_init` once (shell/QXUInit.h),
// `buttonWithType` included; `_init` does nothing here.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "shell/QXUInit.h"

class QXUButton : public ui::Button {
public:
    using Button::Button;

    // The button the platform's factory makes for the type, set up.
    template <class T = QXUButton>
    static std::shared_ptr<T> buttonWithType(ui::ButtonType type) {
        return qxu::makeWithInit<T>(type);
    }
    // `init`, set up.
    template <class T = QXUButton>
    static std::shared_ptr<T> make() {
        return qxu::makeWithInit<T>();
    }
    // `initWithFrame:`, set up.
    template <class T = QXUButton>
    static std::shared_ptr<T> makeWithFrame(const ui::Rect& frame) {
        return qxu::makeWithInit<T>(frame);
    }

    virtual void _init() {}

    fnd::Value userObject;
};
