// Outlets and actions by name, without reflection: each class that an
// interface description connects declares a small table next to its members,
//
//     class LoginScreen : public ui::ViewController {
//     public:
//         std::weak_ptr<ui::TextField> nameTF;
//         std::vector<std::shared_ptr<ui::Button>> tiles;      // outlet collection
//         void login(const std::shared_ptr<ui::Button>& sender);
//         bool qx_shouldAutorotate();
//
//         static void outlets(ui::OutletTable<LoginScreen>& table) {
//             table.outlet("nameTF", &LoginScreen::nameTF)
//                  .outlet("tiles", &LoginScreen::tiles)
//                  .action("login:", &LoginScreen::login)
//                  .action("qx_shouldAutorotate", &LoginScreen::qx_shouldAutorotate);
//         }
//     };
//
// and registers it in its .cpp with QD_REGISTER_UI_CLASS(LoginScreen) (the
// class by name and its table) or QD_REGISTER_OUTLETS(Class) (the table of a
// base class that descriptions never name). A table applies to its class and
// every subclass, so a screen inherits its base screen's outlets.
//
// Actions are also how code asks an object for an informal method by name
// (`respondsToSelector:` then a call): ui::respondsToSelector and
// ui::performSelector look the same tables up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace ui {

// Sets one outlet of an object; false when the value is of the wrong kind.
struct OutletEntry {
    std::function<bool(fnd::Object& owner, const fnd::ObjectPtr& value)> set;
    bool collection = false;
};

// Calls one method by selector; the sender is handed to methods that take one.
struct ActionEntry {
    std::function<fnd::Value(fnd::Object& target, const fnd::ObjectPtr& sender)> call;
};

class OutletTableBase {
public:
    explicit OutletTableBase(std::string className) : className_(std::move(className)) {}
    virtual ~OutletTableBase() = default;

    // Whether the table's class is the object's class or one of its bases.
    virtual bool accepts(const fnd::Object& object) const = 0;

    const std::string& className() const { return className_; }
    const OutletEntry* outlet(std::string_view name) const;
    const ActionEntry* action(std::string_view selector) const;

protected:
    void addOutlet(std::string name, OutletEntry entry);
    void addAction(std::string selector, ActionEntry entry);

private:
    std::string className_;
    std::vector<std::pair<std::string, OutletEntry>> outlets_;
    std::vector<std::pair<std::string, ActionEntry>> actions_;
};

namespace detail {

template <class T>
std::shared_ptr<T> cast(const fnd::ObjectPtr& value) {
    if constexpr (std::is_same_v<T, fnd::Object>) {
        return value;
    } else {
        return std::dynamic_pointer_cast<T>(value);
    }
}

template <class R>
fnd::Value resultValue(R&& result) {
    if constexpr (std::is_enum_v<std::decay_t<R>>) {
        return fnd::Value(static_cast<long long>(result));
    } else {
        return fnd::Value(std::forward<R>(result));
    }
}

}  // namespace detail

template <class C>
class OutletTable : public OutletTableBase {
public:
    OutletTable() : OutletTableBase(fnd::demangledClassName(typeid(C))) {}

    bool accepts(const fnd::Object& object) const override { return dynamic_cast<const C*>(&object) != nullptr; }

    // A single outlet held weakly or strongly. A value of another class is refused.
    template <class T>
    OutletTable& outlet(std::string name, std::weak_ptr<T> C::*member) {
        return single<T>(std::move(name), [member](C& owner, std::shared_ptr<T> v) { owner.*member = v; });
    }
    template <class T>
    OutletTable& outlet(std::string name, std::shared_ptr<T> C::*member) {
        return single<T>(std::move(name), [member](C& owner, std::shared_ptr<T> v) { owner.*member = v; });
    }
    // An outlet collection: each connected object is appended in description order.
    template <class T>
    OutletTable& outlet(std::string name, std::vector<std::shared_ptr<T>> C::*member) {
        return many<T>(std::move(name), [member](C& owner, std::shared_ptr<T> v) { (owner.*member).push_back(v); });
    }
    template <class T>
    OutletTable& outlet(std::string name, std::vector<std::weak_ptr<T>> C::*member) {
        return many<T>(std::move(name), [member](C& owner, std::shared_ptr<T> v) { (owner.*member).push_back(v); });
    }

    // An outlet set through a setter (`setView:`).
    template <class T, class Base>
    OutletTable& outlet(std::string name, void (Base::*setter)(const std::shared_ptr<T>&)) {
        return single<T>(std::move(name), [setter](C& owner, std::shared_ptr<T> v) { (owner.*setter)(v); });
    }

    // An action or by-name method: `void f()`, `void f(sender)` with the
    // sender as any object pointer type, or a method with a result (handed
    // back as an fnd::Value).
    template <class R, class Base>
    OutletTable& action(std::string selector, R (Base::*method)()) {
        return addCall(std::move(selector), [method](C& target, const fnd::ObjectPtr&) { return (target.*method)(); });
    }
    template <class R, class Base>
    OutletTable& action(std::string selector, R (Base::*method)() const) {
        return addCall(std::move(selector), [method](C& target, const fnd::ObjectPtr&) { return (target.*method)(); });
    }
    template <class R, class Base, class S>
    OutletTable& action(std::string selector, R (Base::*method)(S)) {
        using Sender = typename std::decay_t<S>::element_type;
        return addCall(std::move(selector), [method](C& target, const fnd::ObjectPtr& sender) {
            return (target.*method)(detail::cast<Sender>(sender));
        });
    }

private:
    template <class T, class Assign>
    OutletTable& single(std::string name, Assign assign) {
        addOutlet(std::move(name), {setter<T>(std::move(assign)), false});
        return *this;
    }
    template <class T, class Assign>
    OutletTable& many(std::string name, Assign assign) {
        addOutlet(std::move(name), {setter<T>(std::move(assign)), true});
        return *this;
    }
    template <class T, class Assign>
    static std::function<bool(fnd::Object&, const fnd::ObjectPtr&)> setter(Assign assign) {
        return [assign](fnd::Object& owner, const fnd::ObjectPtr& value) {
            auto typed = detail::cast<T>(value);
            if (value && !typed) return false;
            assign(dynamic_cast<C&>(owner), std::move(typed));
            return true;
        };
    }
    template <class Call>
    OutletTable& addCall(std::string selector, Call call) {
        addAction(std::move(selector), {[call](fnd::Object& target, const fnd::ObjectPtr& sender) -> fnd::Value {
                      auto& typed = dynamic_cast<C&>(target);
                      if constexpr (std::is_void_v<decltype(call(typed, sender))>) {
                          call(typed, sender);
                          return {};
                      } else {
                          return detail::resultValue(call(typed, sender));
                      }
                  }});
        return *this;
    }
};

// Every registered table; looks outlets and actions up for an object through
// the tables of its class and its bases.
class OutletRegistry {
public:
    static OutletRegistry& shared();

    void add(std::unique_ptr<OutletTableBase> table);

    const OutletEntry* findOutlet(const fnd::Object& object, std::string_view name) const;
    const ActionEntry* findAction(const fnd::Object& object, std::string_view selector) const;

private:
    OutletRegistry() = default;
    std::vector<const OutletTableBase*> tablesFor(const fnd::Object& object) const;
    std::vector<std::unique_ptr<OutletTableBase>> tables_;
};

// `respondsToSelector:` for informal methods declared in the tables.
bool respondsToSelector(const fnd::Object& object, std::string_view selector);
// Calls the method; nil when the object has no such method (a message to
// nothing, as the platform treats an unanswered informal method).
fnd::Value performSelector(fnd::Object& object, std::string_view selector, const fnd::ObjectPtr& sender = nullptr);

namespace detail {

template <class C>
struct OutletRegistrar {
    OutletRegistrar() {
        if constexpr (requires(OutletTable<C> & t) { C::outlets(t); }) {
            auto table = std::make_unique<OutletTable<C>>();
            C::outlets(*table);
            OutletRegistry::shared().add(std::move(table));
        }
    }
};

}  // namespace detail

}  // namespace ui

// Registers the outlet table that the class declares in its static `outlets`
// function. Put it in the class's .cpp, outside any namespace.
#define QD_REGISTER_OUTLETS(Class) static const ::ui::detail::OutletRegistrar<Class> QD_CONCAT(qdOutlets_, __COUNTER__);

// Registers the class by name (for interface descriptions) and its outlet
// table when it declares one.
#define QD_REGISTER_UI_CLASS(Class) \
    QD_REGISTER_CLASS(Class);       \
    QD_REGISTER_OUTLETS(Class)

#define QD_REGISTER_UI_CLASS_AS(Class, Name) \
    QD_REGISTER_CLASS_AS(Class, Name);       \
    QD_REGISTER_OUTLETS(Class)
