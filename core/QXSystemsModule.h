// The application core's module: its service proxies, its mediators and the
// six commands of the background and foreground chains.
#pragma once

#include "core/Module.h"

class QXSystemsModule : public Module {
public:
    void onRegister() override;
    void onRemove() override;
};
