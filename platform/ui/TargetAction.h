// Target-action: a weakly held target and an action to call on it with the
// sender (and the event). Controls, gesture recognizers and bar button items
// keep lists of them.
//
// An action is known by its selector: the name given ("login:") or, for a
// member function, the member pointer itself. Two entries with the same
// target and the same selector are the same action, so adding one twice
// keeps one. A target that has gone away is skipped.
//
//   button->addTarget(self<LoginController>(), &LoginController::login, ui::ControlEvent::TouchUpInside);
//
// The member function may take nothing, the sender, or the sender and the
// event, each as a std::shared_ptr of any class: the sender is cast to it
// (an action whose sender cast fails gets nothing for that argument).
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "platform/foundation/Object.h"
#include "platform/ui/Touch.h"

namespace ui {

class TargetAction {
public:
    using Invoke =
        std::function<void(fnd::Object& target, const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event)>;
    using Block = std::function<void(const fnd::ObjectPtr& sender)>;

    // A target and a named action.
    TargetAction(const fnd::ObjectPtr& target, std::string selector, Invoke invoke);
    // An action with no target: a block that runs as long as the entry is kept.
    static TargetAction block(Block block, std::string selector = {});

    template <class Target, class C, class... Args>
    static TargetAction member(const std::shared_ptr<Target>& target, void (C::*method)(Args...),
                               std::string selector = {});

    // Calls the action; false when the target has gone away.
    bool perform(const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event) const;

    fnd::ObjectPtr target() const { return target_.lock(); }
    bool hasTarget() const { return hasTarget_; }
    bool targetAlive() const { return !hasTarget_ || !target_.expired(); }
    // The selector name, or "" for member pointers given without one.
    const std::string& selector() const { return selectorName_; }
    // Same target and same selector.
    bool sameAs(const TargetAction& other) const;
    bool hasTarget(const fnd::Object* target) const;

private:
    TargetAction() = default;

    std::weak_ptr<fnd::Object> target_;
    const fnd::Object* targetIdentity_ = nullptr;
    bool hasTarget_ = false;
    std::string selectorName_;
    std::string selectorKey_;
    Invoke invoke_;
    Block block_;

    template <class P>
    static std::decay_t<P> argument(const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event);
    template <class M>
    static std::string memberKey(M method);
};

template <class P>
std::decay_t<P> TargetAction::argument(const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event) {
    using Ptr = std::decay_t<P>;
    using Pointee = typename Ptr::element_type;
    if constexpr (std::is_base_of_v<Event, Pointee> && !std::is_same_v<Pointee, fnd::Object>) {
        return std::dynamic_pointer_cast<Pointee>(event);
    } else {
        return std::dynamic_pointer_cast<Pointee>(sender);
    }
}

template <class M>
std::string TargetAction::memberKey(M method) {
    std::string key = typeid(M).name();
    key.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
}

template <class Target, class C, class... Args>
TargetAction TargetAction::member(const std::shared_ptr<Target>& target, void (C::*method)(Args...),
                                  std::string selector) {
    static_assert(sizeof...(Args) <= 2, "an action takes nothing, the sender, or the sender and the event");
    static_assert(std::is_base_of_v<fnd::Object, Target>, "targets are objects");
    Invoke invoke = [method](fnd::Object& object, const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event) {
        auto* receiver = dynamic_cast<C*>(&object);
        if (!receiver) return;
        if constexpr (sizeof...(Args) == 0) {
            (receiver->*method)();
        } else if constexpr (sizeof...(Args) == 1) {
            (receiver->*method)(argument<std::tuple_element_t<0, std::tuple<Args...>>>(sender, nullptr));
        } else {
            using First = std::tuple_element_t<0, std::tuple<Args...>>;
            using Second = std::tuple_element_t<1, std::tuple<Args...>>;
            (receiver->*method)(argument<First>(sender, nullptr), argument<Second>(nullptr, event));
        }
    };
    TargetAction action(std::static_pointer_cast<fnd::Object>(target), std::move(selector), std::move(invoke));
    if (action.selectorName_.empty()) action.selectorKey_ = memberKey(method);
    return action;
}

}  // namespace ui
