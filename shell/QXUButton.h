// A button that carries the record it stands for (`userObject`, nil until
// set, released with the button), so that one action serves a row of
// buttons. Every way of making one (`make`, `makeWithFrame`,
// `buttonWithType`, an interface description) runs `_init` once
// (shell/QXUInit.h).
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "shell/QXUInit.h"

class QXUButton : public QXUInitHook<QXUButton, ui::Button> {
public:
    using QXUInitHook::QXUInitHook;

    // The button the platform's factory makes for the type, set up.
    template <class T = QXUButton>
    static std::shared_ptr<T> buttonWithType(ui::ButtonType type) {
        return qxu::makeWithInit<T>(type);
    }

    fnd::Value userObject;
};
