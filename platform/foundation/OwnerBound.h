// Owner-bound callbacks. A callback bound to an owner holds the owner weakly
// and does nothing once the owner is gone; while it runs, the owner is kept
// alive, so the callback may use the owner (or a `this` it captured) freely.
// Timers, delayed performs, main-queue blocks and notification observers take
// an owner this way, as a context object does in other toolkits.
//
// An owner is a std::shared_ptr or std::weak_ptr to anything, or a raw
// pointer to an object that lives in a std::shared_ptr (fnd::Object or any
// std::enable_shared_from_this): `this` in a member function. A raw pointer
// to an object not (yet) held by a shared pointer, as in its constructor,
// binds to nothing and the callback never runs.
//
// The callback is either a member function of the owner or any callable.
// Either may take the arguments the caller passes (a timer, a notification)
// or nothing:
//
//   fnd::Timer::scheduled(1.0, true, this, &Clock::tick);
//   fnd::dispatchAsyncMain(this, [this] { reload(); });
//   fnd::NotificationCenter::defaultCenter().addObserver(self<Screen>(), "Name", &Screen::refresh);
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace fnd {

// The owner of a callback: a weak token that says whether it lives, and the
// object the member functions are called on.
template <class Owner>
class OwnerRef {
public:
    OwnerRef(const std::shared_ptr<Owner>& owner) : object_(owner.get()), alive_(owner) {}
    OwnerRef(const std::weak_ptr<Owner>& owner) : OwnerRef(owner.lock()) {}
    OwnerRef(Owner* owner) : object_(owner), alive_(weakOf(owner)) {}

    // The owner kept alive for the length of a call, or nothing once it is gone.
    std::shared_ptr<const void> lock() const { return object_ ? alive_.lock() : nullptr; }
    Owner* get() const { return object_; }
    bool expired() const { return !object_ || alive_.expired(); }
    std::weak_ptr<const void> token() const { return alive_; }

private:
    static std::weak_ptr<const void> weakOf(Owner* owner) {
        // The formatter reads the requirement's parameter as a multiplication.
        // clang-format off
        if constexpr (requires(Owner* o) { o->weak_from_this(); }) {
            // clang-format on
            if (owner) return owner->weak_from_this();
        }
        return {};
    }

    Owner* object_;
    std::weak_ptr<const void> alive_;
};

template <class Owner>
OwnerRef(const std::shared_ptr<Owner>&) -> OwnerRef<Owner>;
template <class Owner>
OwnerRef(const std::weak_ptr<Owner>&) -> OwnerRef<Owner>;
template <class Owner>
OwnerRef(Owner*) -> OwnerRef<Owner>;

namespace detail {

// Calls the callback on the owner with the arguments, or with none when it takes none.
template <class Owner, class F, class... Args>
void callOnOwner(Owner* owner, F& callback, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        if constexpr (std::is_invocable_v<F&, Owner*, Args...>)
            std::invoke(callback, owner, std::forward<Args>(args)...);
        else std::invoke(callback, owner);
    } else {
        if constexpr (std::is_invocable_v<F&, Args...>) std::invoke(callback, std::forward<Args>(args)...);
        else std::invoke(callback);
    }
}

template <class T>
struct IsOwnerPointer : std::is_pointer<T> {};
template <class T>
struct IsOwnerPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOwnerPointer<std::weak_ptr<T>> : std::true_type {};

}  // namespace detail

// What may stand for an owner: a shared, weak or raw pointer.
template <class T>
concept OwnerPointer = detail::IsOwnerPointer<std::remove_cvref_t<T>>::value;

// The callback as a block of the given signature that runs only while the owner lives.
template <class... Args, class Owner, class F>
[[nodiscard]] std::function<void(Args...)> bindToOwner(OwnerRef<Owner> owner, F callback) {
    return [owner = std::move(owner), callback = std::move(callback)](Args... args) mutable {
        auto alive = owner.lock();
        if (!alive) return;
        detail::callOnOwner(owner.get(), callback, std::forward<Args>(args)...);
    };
}
template <class... Args, OwnerPointer P, class F>
[[nodiscard]] std::function<void(Args...)> bindToOwner(const P& owner, F callback) {
    return bindToOwner<Args...>(OwnerRef{owner}, std::move(callback));
}

}  // namespace fnd
