/*
 * Keeps the single shared registry in a mutex-guarded, function-local slot, and in each instance a
 * map of modules keyed by name. Adding a module calls its onRegister and removing it calls
 * onRemove. registerAllModules and removeAllModules switch a flag, so each subclass hook runs once
 * per change of state.
 */
#include "core/ModuleManager.h"

#include <mutex>
#include <vector>

#include "core/Module.h"

namespace {
std::mutex& slotLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<ModuleManager>& slot() {
    static std::shared_ptr<ModuleManager> instance;
    return instance;
}
}  // namespace

ModuleManager::~ModuleManager() {
    if (!modules_.empty()) removeAll();
}

std::shared_ptr<ModuleManager> ModuleManager::instanceOrMake(Maker make) {
    std::lock_guard lock(slotLock());
    if (!slot()) slot() = make();
    return slot();
}

std::shared_ptr<ModuleManager> ModuleManager::allocInSlot(Maker make) {
    std::lock_guard lock(slotLock());
    // Unlike instanceOrMake, an occupied slot gives nullptr instead of the existing registry.
    if (slot()) return nullptr;
    slot() = make();
    return slot();
}

void ModuleManager::resetInstance() {
    // The old registry is swapped out under the lock but released after the lock is dropped, so
    // its destructor and the modules' onRemove calls run unlocked.
    std::shared_ptr<ModuleManager> old;
    {
        std::lock_guard lock(slotLock());
        old.swap(slot());
    }
}

void ModuleManager::addModule(const std::shared_ptr<Module>& module) {
    if (!module) return;
    // A second module with the same name replaces the first without calling the first one's
    // onRemove; addModuleOnce skips it instead.
    modules_[module->moduleName()] = module;
    module->onRegister();
}

void ModuleManager::addModuleOnce(const std::shared_ptr<Module>& module) {
    if (!module || modules_.count(module->moduleName())) return;
    addModule(module);
}

void ModuleManager::removeModule(std::string_view name) {
    auto it = modules_.find(name);
    if (it == modules_.end()) return;
    auto module = it->second;
    modules_.erase(it);
    module->onRemove();
}

void ModuleManager::removeAll() {
    std::vector<std::shared_ptr<Module>> snapshot;
    for (const auto& [name, module] : modules_) snapshot.push_back(module);
    for (const auto& module : snapshot) module->onRemove();
    modules_.clear();
}

std::shared_ptr<Module> ModuleManager::getModule(std::string_view name) const {
    auto it = modules_.find(name);
    return it == modules_.end() ? nullptr : it->second;
}

void ModuleManager::registerAllModules() {
    if (mbRegistered_) return;
    mbRegistered_ = true;
    onRegisterAllModules();
}

void ModuleManager::removeAllModules() {
    if (!mbRegistered_) return;
    mbRegistered_ = false;
    onRemoveAllModules();
}
