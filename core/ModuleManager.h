// The registry of feature modules. Only one registry ever exists: the first
// class that asks for it (getInstance or alloc) fills a slot shared by this
// class and every subclass, and later allocations give nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"

class Module;

class ModuleManager : public fnd::Object {
public:
    ~ModuleManager() override;

    // The registry, made as a T when the slot is empty.
    template <class T = ModuleManager>
    static std::shared_ptr<ModuleManager> getInstance() {
        return instanceOrMake([] { return std::shared_ptr<ModuleManager>(new T()); });
    }
    // A new registry of class T only while none exists; nothing otherwise.
    template <class T = ModuleManager>
    static std::shared_ptr<ModuleManager> alloc() {
        return allocInSlot([] { return std::shared_ptr<ModuleManager>(new T()); });
    }
    // Empties the slot (between tests).
    static void resetInstance();

    void addModule(const std::shared_ptr<Module>& module);
    void addModuleOnce(const std::shared_ptr<Module>& module);
    void removeModule(std::string_view name);
    void removeAll();
    std::size_t getNumOfModule() const { return modules_.size(); }
    std::shared_ptr<Module> getModule(std::string_view name) const;

    void registerAllModules();
    void removeAllModules();

protected:
    ModuleManager() = default;
    virtual void onRegisterAllModules() {}
    virtual void onRemoveAllModules() {}

private:
    using Maker = std::shared_ptr<ModuleManager> (*)();
    static std::shared_ptr<ModuleManager> instanceOrMake(Maker make);
    static std::shared_ptr<ModuleManager> allocInSlot(Maker make);

    std::map<std::string, std::shared_ptr<Module>, std::less<>> modules_;
    bool mbRegistered_ = false;
};
