// Block animations. The view layer is headless: the animation block runs at
// once, so the values it sets are the model values right away, and the
// completion runs on the main queue once the animation would be over, on the
// run loop's clock (every mode, as the platform's animations do).
#include <algorithm>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

namespace {

bool& animationsEnabledFlag() {
    static bool enabled = true;
    return enabled;
}

// When each animation began and ends on the run loop's clock. Kept apart
// from the completions, so that an animation without one schedules nothing.
struct Span {
    double start;
    double end;
};
std::vector<Span>& animationSpans() {
    static std::vector<Span> spans;
    return spans;
}

// Drops the spans over by now, or from a clock that has since started
// again (a test's fresh clock); the rest are under way.
std::vector<Span>& spansUnderWay(double now) {
    std::erase_if(animationSpans(), [now](const Span& span) { return now >= span.end || now < span.start; });
    return animationSpans();
}

void runAnimation(double duration, double delay, const View::AnimationBlock& animations,
                  View::CompletionBlock completion) {
    if (animations) animations();
    View::markDisplayChanged();
    double total = animationsEnabledFlag() ? std::max(0.0, delay) + std::max(0.0, duration) : 0.0;
    if (total > 0) {
        double now = fnd::RunLoop::main().now();
        spansUnderWay(now).push_back({now, now + total});
    }
    if (!completion) return;
    fnd::dispatchAfter(total, [completion = std::move(completion)] { completion(true); });
}

}  // namespace

void View::animateWithDuration(double duration, const AnimationBlock& animations, CompletionBlock completion) {
    runAnimation(duration, 0, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationOption::Options options,
                               const AnimationBlock& animations, CompletionBlock completion) {
    (void)options;  // curves and begin-from-current-state only shape the motion on screen
    runAnimation(duration, delay, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double springDamping, double initialSpringVelocity,
                               AnimationOption::Options options, const AnimationBlock& animations,
                               CompletionBlock completion) {
    (void)springDamping;
    (void)initialSpringVelocity;
    (void)options;
    runAnimation(duration, delay, animations, std::move(completion));
}

void View::transitionWithView(const ViewPtr& view, double duration, AnimationOption::Options options,
                              const AnimationBlock& animations, CompletionBlock completion) {
    (void)options;
    if (view) view->setNeedsDisplay();
    runAnimation(duration, 0, animations, std::move(completion));
}

void View::performWithoutAnimation(const AnimationBlock& block) {
    bool was = animationsEnabledFlag();
    animationsEnabledFlag() = false;
    if (block) block();
    animationsEnabledFlag() = was;
}

void View::setAnimationsEnabled(bool enabled) { animationsEnabledFlag() = enabled; }

bool View::areAnimationsEnabled() { return animationsEnabledFlag(); }

std::size_t animationsInFlight() { return spansUnderWay(fnd::RunLoop::main().now()).size(); }

}  // namespace ui
