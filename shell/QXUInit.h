// The one set-up hook of the QXU classes: every way of making such an object
// (in code, with or without a frame, or from an interface description) ends
// in one call of its parameterless `_init`, so a subclass sets itself up in
// one place. `makeWithInit` is the code road; `QD_REGISTER_INIT_CLASS`
// registers the class so that interface descriptions make it the same way
// (the description's properties are applied after `_init`). `QXUInitHook`
// gives a view class the hook and its `make` / `makeWithFrame` factories.
#pragma once

#include <memory>
#include <utility>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/OutletTable.h"

namespace qxu {

// A new T made with the arguments, its `_init` run once.
template <class T, class... Args>
std::shared_ptr<T> makeWithInit(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->_init();
    return object;
}

}  // namespace qxu

// The hook on a platform view class `Base`, for the QXU class `Self`.
template <class Self, class Base>
class QXUInitHook : public Base {
public:
    using Base::Base;

    // `init`: an empty frame, set up (T: Self or a subclass).
    template <class T = Self>
    static std::shared_ptr<T> make() {
        return qxu::makeWithInit<T>();
    }
    // `initWithFrame:`, set up.
    template <class T = Self>
    static std::shared_ptr<T> makeWithFrame(const ui::Rect& frame) {
        return qxu::makeWithInit<T>(frame);
    }

    // Does nothing here; subclasses put their common set-up in it.
    virtual void _init() {}
};

// Registers the class by name with a factory that runs `_init`, and its
// outlet table when it declares one. Put it in the class's .cpp.
#define QD_REGISTER_INIT_CLASS(Class)                                                                  \
    static const ::fnd::detail::ClassRegistrar QD_CONCAT(qdInitRegistrar_, __COUNTER__)(               \
        #Class, [] { return std::static_pointer_cast<::fnd::Object>(::qxu::makeWithInit<Class>()); }); \
    QD_REGISTER_OUTLETS(Class)
