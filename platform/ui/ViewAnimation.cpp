// Block animations. The view layer is headless: the animation block runs at
// once, so the values it sets are the model values right away, and the
// completion runs on the main queue once the animation would be over, on the
// run loop's clock (every mode, as the platform's animations do).
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

namespace {

bool& animationsEnabledFlag() {
    static bool enabled = true;
    return enabled;
}

// One token per animation not yet over, held by its pending end: an end the
// run loop drops (a test's loop reset) ends the animation's count with it.
std::vector<std::weak_ptr<void>>& animationsNotOver() {
    static std::vector<std::weak_ptr<void>> tokens;
    return tokens;
}

void runAnimation(double duration, double delay, const View::AnimationBlock& animations,
                  View::CompletionBlock completion) {
    if (animations) animations();
    View::markDisplayChanged();
    double total = animationsEnabledFlag() ? std::max(0.0, delay) + std::max(0.0, duration) : 0.0;
    if (total <= 0 && !completion) return;
    auto token = std::make_shared<int>(0);
    if (total > 0) animationsNotOver().push_back(token);
    fnd::dispatchAfter(total, [token, completion = std::move(completion)]() mutable {
        token.reset();
        if (completion) completion(true);
    });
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

std::size_t animationsInFlight() {
    auto& tokens = animationsNotOver();
    std::erase_if(tokens, [](const std::weak_ptr<void>& token) { return token.expired(); });
    return tokens.size();
}

}  // namespace ui
