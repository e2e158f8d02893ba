// Owner-bound blocks that answer (OwnerBound.h makes the ones that do not):
// while the owner lives, the callback's answer; once it is gone, the answer
// given for that case. A mission or a filter asks "go on?", "may it
// begin?": a gone owner answers "no" instead of being asked.
//
//   master->registerMission(name, UQMission::withBlock(
//       fnd::bindToOwnerOr<double>(this, false, &Mediator::countdownTick)));
//   pan->mayBegin = fnd::bindToOwnerOr<ui::PanGestureRecognizer&>(this, false, [this](auto& pan) { ... });
//
// The callback is a member function of the owner or any callable, taking
// the caller's arguments or none, as for bindToOwner.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/foundation/OwnerBound.h"

namespace fnd {

namespace detail {

template <class R, class Owner, class F, class... Args>
R answerOnOwner(Owner* owner, F& callback, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        if constexpr (std::is_invocable_v<F&, Owner*, Args...>)
            return std::invoke(callback, owner, std::forward<Args>(args)...);
        else return std::invoke(callback, owner);
    } else {
        if constexpr (std::is_invocable_v<F&, Args...>) return std::invoke(callback, std::forward<Args>(args)...);
        else return std::invoke(callback);
    }
}

}  // namespace detail

// The callback as a block of the given arguments answering an R: the
// callback's answer while the owner lives, `whenGone` after.
template <class... Args, class Owner, class R, class F>
[[nodiscard]] std::function<R(Args...)> bindToOwnerOr(OwnerRef<Owner> owner, R whenGone, F callback) {
    return [owner = std::move(owner), whenGone = std::move(whenGone),
            callback = std::move(callback)](Args... args) mutable -> R {
        auto alive = owner.lock();
        if (!alive) return whenGone;
        return detail::answerOnOwner<R>(owner.get(), callback, std::forward<Args>(args)...);
    };
}
template <class... Args, OwnerPointer P, class R, class F>
[[nodiscard]] std::function<R(Args...)> bindToOwnerOr(const P& owner, R whenGone, F callback) {
    return bindToOwnerOr<Args...>(OwnerRef{owner}, std::move(whenGone), std::move(callback));
}

}  // namespace fnd
