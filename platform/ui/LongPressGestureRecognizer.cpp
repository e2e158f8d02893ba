/*
 * Follows a single finger. Touching down starts a timer for minimumPressDuration. Before the timer
 * fires, moving too far or lifting fails the gesture. After it fires, moves report Changed and
 * lifting reports Ended.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

QD_REGISTER_CLASS_AS(ui::LongPressGestureRecognizer, "LongPressGestureRecognizer");

namespace ui {

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    // Ignores further touches once tracking has left Possible, and all touches while another
    // recognizer must fail first.
    if (state() != State::Possible || isWaitingForFailure()) return;
    GestureRecognizer::touchesBegan(touches, event);
    // A second finger fails the gesture.
    if (numberOfTouches() > 1) {
        setState(State::Failed);
        return;
    }
    start_ = touches.empty() ? Point{} : touches.front()->locationInView(nullptr);
    // The timer begins the gesture only if nothing has failed it meanwhile.
    startTimer(minimumPressDuration, [this] {
        if (state() == State::Possible) setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(nullptr);
    if (state() == State::Possible) {
        // Distance is straight-line from the touch-down point: 6 right and 8 down is 10 points,
        // still allowed with the default 10.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement) setState(State::Failed);
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (isActive()) {
        setState(State::Ended);
    } else if (state() == State::Possible && !isWaitingForFailure()) {
        // Lifting before the time is up fails it.
        setState(State::Failed);
    }
    GestureRecognizer::touchesEnded(touches, event);
}

}  // namespace ui
