// What a screen is handed when the interface is about to change size (the
// device turns): animations to run alongside the change, with the new
// size already applied, and completions to run when it has ended.
#pragma once

#include <functional>
#include <vector>

namespace ui {

class TransitionCoordinator {
public:
    using Animation = std::function<void()>;
    using Completion = std::function<void()>;

    explicit TransitionCoordinator(double duration) : duration_(duration) {}

    double transitionDuration() const { return duration_; }
    // Queues `animation` into the change's animation block and `completion`
    // to its end; false once the change is under way (nothing queued then).
    bool animateAlongsideTransition(Animation animation, Completion completion = nullptr);

    // For the turn: runs every queued animation in one animation block of
    // the change's duration, the completions after it.
    void runTransition();

private:
    double duration_;
    bool started_ = false;
    std::vector<Animation> animations_;
    std::vector<Completion> completions_;
};

}  // namespace ui
