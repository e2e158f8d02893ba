// The online-mock module: puts the mock subsystem's proxies and mediators on the facade.
#pragma once

#include "core/Module.h"

class QXMocksModule : public Module {
public:
    void onRegister() override;
    void onRemove() override;
};
