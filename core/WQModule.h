// The application's module list: the system module, the user-configuration
// module and the mock module, added once each in that order and removed in
// the same order.
#pragma once

#include "core/ModuleManager.h"

class WQModule : public ModuleManager {
public:
    static std::shared_ptr<ModuleManager> getInstance() { return ModuleManager::getInstance<WQModule>(); }

protected:
    void onRegisterAllModules() override;
    void onRemoveAllModules() override;
};
