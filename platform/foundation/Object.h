// The root of the object model: every object of the system derives from
// fnd::Object, lives in a std::shared_ptr and is referred to weakly through
// std::weak_ptr. Classes that must be made from their name (interface
// descriptions, archives, `newThis`) register a factory with the ClassRegistry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fnd {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The class's own name without namespaces: "WQClient", "UIView".
    virtual std::string className() const;
    // What "%@" prints for the object.
    virtual std::string description() const;
    // Identity unless a class says otherwise.
    virtual bool isEqual(const Object& other) const { return this == &other; }

    template <class T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return self<T>();
    }
};

using ObjectPtr = std::shared_ptr<Object>;
using WeakObjectPtr = std::weak_ptr<Object>;

// `isKindOfClass:` — a checked cast that gives nothing for nothing.
template <class T, class U>
bool isKindOf(const std::shared_ptr<U>& object) {
    return std::dynamic_pointer_cast<T>(object) != nullptr;
}

// The readable name of a C++ type: namespaces and template arguments dropped.
std::string demangledClassName(const std::type_info& type);

// Maps class names to factories. Registration happens from static
// initialisers (QD_REGISTER_CLASS), so libraries that hold registered
// classes are linked whole.
class ClassRegistry {
public:
    using Factory = std::function<ObjectPtr()>;

    static ClassRegistry& shared();

    void add(std::string name, Factory factory);
    bool contains(std::string_view name) const;
    // A new object of the named class, or nothing for an unknown name.
    ObjectPtr create(std::string_view name) const;

    template <class T>
    std::shared_ptr<T> createAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }

private:
    ClassRegistry() = default;
    struct Impl;
    Impl& impl() const;
};

namespace detail {
struct ClassRegistrar {
    ClassRegistrar(const char* name, ClassRegistry::Factory factory) {
        ClassRegistry::shared().add(name, std::move(factory));
    }
};
}  // namespace detail

}  // namespace fnd

#define QD_CONCAT_INNER(a, b) a##b
#define QD_CONCAT(a, b) QD_CONCAT_INNER(a, b)

// The registration macros name their static objects with __COUNTER__, not
// __LINE__: in the unity build several .cpp files share one translation unit,
// and two registrations on the same line of two files must not clash.

// Registers a default-constructible class under its own name. Put it in the
// class's .cpp file, outside any namespace.
#define QD_REGISTER_CLASS(Class)                                                     \
    static const ::fnd::detail::ClassRegistrar QD_CONCAT(qdRegistrar_, __COUNTER__)( \
        #Class, [] { return std::static_pointer_cast<::fnd::Object>(std::make_shared<Class>()); })

// Registers a class under a name of its own (a namespaced class under its short name).
#define QD_REGISTER_CLASS_AS(Class, Name)                                            \
    static const ::fnd::detail::ClassRegistrar QD_CONCAT(qdRegistrar_, __COUNTER__)( \
        Name, [] { return std::static_pointer_cast<::fnd::Object>(std::make_shared<Class>()); })
