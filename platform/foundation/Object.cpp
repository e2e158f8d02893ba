/*
 * Gives objects readable class names from demangled runtime type names and a "<Name: address>"
 * description, and keeps a map from names to factories behind a mutex. The registry's state is a
 * function-local static reached through impl(). create copies the factory out and calls it
 * unlocked, so a factory may itself use the registry.
 */
#include "platform/foundation/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace fnd {

Object::~Object() = default;

// typeid on *this gives the dynamic class, not Object.
std::string Object::className() const { return demangledClassName(typeid(*this)); }

std::string Object::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string text = "<";
    text.append(className()).append(": ").append(address).append(">");
    return text;
}

std::string demangledClassName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails.
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // Cuts at the first '<' and then after the last "::": "fnd::Box<a::B>" becomes "fnd::Box",
    // then "Box".
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

struct ClassRegistry::Impl {
    mutable std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Factory, std::less<>> factories;
};

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::Impl& ClassRegistry::impl() const {
    // Built on first use so that registrations from any static initialiser find it.
    static Impl instance;
    return instance;
}

void ClassRegistry::add(std::string name, Factory factory) {
    std::lock_guard lock(impl().mutex);
    // operator[] replaces an earlier factory of the same name, so the last registration wins.
    impl().factories[std::move(name)] = std::move(factory);
}

bool ClassRegistry::contains(std::string_view name) const {
    std::lock_guard lock(impl().mutex);
    return impl().factories.find(name) != impl().factories.end();
}

ObjectPtr ClassRegistry::create(std::string_view name) const {
    Factory factory;
    {
        std::lock_guard lock(impl().mutex);
        auto it = impl().factories.find(name);
        if (it == impl().factories.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

}  // namespace fnd
