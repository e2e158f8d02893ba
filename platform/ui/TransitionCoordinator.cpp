/*
 * Collects animations and completions until runTransition, then plays every animation in one block
 * of the stored duration and calls every completion at its end; once runTransition has been
 * called, nothing more is accepted.
 */
#include "platform/ui/TransitionCoordinator.h"

#include "platform/ui/View.h"

namespace ui {

bool TransitionCoordinator::animateAlongsideTransition(Animation animation, Completion completion) {
    if (started_) return false;
    if (animation) animations_.push_back(std::move(animation));
    if (completion) completions_.push_back(std::move(completion));
    return true;
}

void TransitionCoordinator::runTransition() {
    // Set before the empty check, so later queueing is refused even when nothing ran.
    started_ = true;
    // Nothing queued: nothing to animate or to wait for.
    if (animations_.empty() && completions_.empty()) return;
    // Moving the queues out leaves them empty, so a second call returns at the check above.
    auto animations = std::move(animations_);
    auto completions = std::move(completions_);
    View::animateWithDuration(
        duration_,
        [animations] {
            for (const auto& animation : animations) animation();
        },
        [completions](bool) {
            for (const auto& completion : completions) completion();
        });
}

}  // namespace ui
