/*
 * Names the three module classes once, so adding and removing walk the same order.
 */
#include "core/WQModule.h"

#include "core/Module.h"

namespace {
constexpr const char* kModules[] = {"QXSystemsModule", "QXUserConfigCenterModule", "QXMocksModule"};
}

void WQModule::onRegisterAllModules() {
    // addModuleOnce keeps a repeated registration from duplicating a module.
    for (const char* name : kModules) addModuleOnce(makeModuleOfClass(name));
}

void WQModule::onRemoveAllModules() {
    for (const char* name : kModules) removeModule(name);
}
