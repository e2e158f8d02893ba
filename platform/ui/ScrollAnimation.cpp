/*
 * Drives one scroll motion with a repeating main-run-loop timer. start records the start time and
 * schedules tick every frame. Each tick turns the elapsed time into progress, eases it and passes
 * it to the step. The tick that reaches full progress stops the timer and then runs the
 * completion.
 */
#include "platform/ui/ScrollAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace ui {

ScrollAnimation::ScrollAnimation(double duration, Curve curve, Step step, Completion completion)
    : duration_(std::max(0.0, duration)), curve_(curve), step_(std::move(step)), completion_(std::move(completion)) {}

ScrollAnimation::~ScrollAnimation() {
    if (timer_) timer_->invalidate();
}

std::shared_ptr<ScrollAnimation> ScrollAnimation::start(double duration, Curve curve, Step step,
                                                        Completion completion) {
    std::shared_ptr<ScrollAnimation> animation(
        new ScrollAnimation(duration, curve, std::move(step), std::move(completion)));
    auto& loop = fnd::RunLoop::main();
    animation->startTime_ = loop.now();
    animation->timer_ = fnd::Timer::make(kFrameInterval, true, animation, &ScrollAnimation::tick);
    loop.addTimer(animation->timer_, fnd::RunLoopModes::common());
    return animation;
}

void ScrollAnimation::stop() {
    running_ = false;
    if (timer_) timer_->invalidate();
}

double ScrollAnimation::eased(double t) const {
    switch (curve_) {
    case Curve::Linear: return t;
    case Curve::EaseOut: return 1 - std::pow(1 - t, 3);
    // Cubic ease in over the first half and ease out over the second; both branches give 0.5 at t
    // = 0.5, so the curve is continuous.
    case Curve::EaseInOut: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    }
    return t;
}

void ScrollAnimation::tick() {
    if (!running_) return;
    auto keep = shared_from_this();  // a step may drop the owner's reference
    double elapsed = fnd::RunLoop::main().now() - startTime_;
    // A zero duration, including a negative one raised to zero by the constructor, finishes on the
    // first tick with progress 1.
    double t = duration_ <= 0 ? 1.0 : std::clamp(elapsed / duration_, 0.0, 1.0);
    if (step_) step_(eased(t));
    // A step that calls stop ends the animation here without the completion.
    if (!running_ || t < 1.0) return;
    stop();
    if (completion_) completion_();
}

}  // namespace ui
