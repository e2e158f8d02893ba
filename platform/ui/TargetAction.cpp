/*
 * Stores and runs target-action entries. Each entry is either a weakly held target with a
 * type-erased invoker, or a targetless block. Entries are compared by their target and selector
 * key.
 */
#include "platform/ui/TargetAction.h"

namespace ui {

TargetAction::TargetAction(const fnd::ObjectPtr& target, std::string selector, Invoke invoke)
    : target_(target),
      targetIdentity_(target.get()),
      hasTarget_(target != nullptr),
      selectorName_(selector),
      selectorKey_(std::move(selector)),
      invoke_(std::move(invoke)) {}

TargetAction TargetAction::block(Block block, std::string selector) {
    TargetAction action;
    action.selectorName_ = selector;
    action.selectorKey_ = std::move(selector);
    action.block_ = std::move(block);
    return action;
}

bool TargetAction::perform(const fnd::ObjectPtr& sender, const std::shared_ptr<Event>& event) const {
    if (!hasTarget_) {
        if (block_) block_(sender);
        // Block entries always report success, even when no block is set.
        return true;
    }
    auto target = target_.lock();
    // Returning false tells the caller the target is gone.
    if (!target) return false;
    if (invoke_) invoke_(*target, sender, event);
    return true;
}

bool TargetAction::sameAs(const TargetAction& other) const {
    // Blocks without a name are each their own action.
    if (!hasTarget_ && selectorKey_.empty()) return false;
    // owner_before compares the weak pointers by ownership, so two entries stay equal after their
    // target expires. Two empty pointers also compare equal.
    bool sameTarget = !target_.owner_before(other.target_) && !other.target_.owner_before(target_);
    return hasTarget_ == other.hasTarget_ && sameTarget && selectorKey_ == other.selectorKey_;
}

bool TargetAction::hasTarget(const fnd::Object* target) const { return hasTarget_ && targetIdentity_ == target; }

}  // namespace ui
