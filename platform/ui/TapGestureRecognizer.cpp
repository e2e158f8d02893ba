/*
 * Counts taps for a tap recognizer. A touch-down records where the finger landed, and movement
 * beyond kAllowableMovement fails the gesture. Each lift close enough to where the first tap went
 * down counts one tap, and reaching numberOfTapsRequired ends the gesture. Between taps a
 * kMaximumTapGap timer fails it if the next tap comes late. reset clears the count for the next
 * gesture.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

QD_REGISTER_CLASS_AS(ui::TapGestureRecognizer, "TapGestureRecognizer");

namespace ui {

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    // One that already counted its taps and waits for another to fail ignores new fingers.
    if (isWaitingForFailure() || state() != State::Possible) return;
    GestureRecognizer::touchesBegan(touches, event);
    // A new finger-down cancels the gap timer from the previous tap.
    stopTimer();
    // Too many fingers fails the gesture at once. For example, with one finger required, a second
    // finger landing fails it.
    if (numberOfTouches() > static_cast<std::size_t>(numberOfTouchesRequired)) {
        setState(State::Failed);
        return;
    }
    if (!touches.empty()) {
        start_ = touches.front()->locationInView(nullptr);
        // Only the first tap sets tapStart_, so every later lift is measured against where the
        // gesture began.
        if (taps_ == 0) tapStart_ = start_;
    }
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    if (state() != State::Possible || isWaitingForFailure() || touches.empty()) return;
    Point p = touches.front()->locationInView(nullptr);
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (state() == State::Possible && !isWaitingForFailure() && !touches.empty()) {
        Point p = touches.front()->locationInView(nullptr);
        if (std::hypot(p.x - tapStart_.x, p.y - tapStart_.y) > kAllowableMovement) {
            setState(State::Failed);
        } else if (++taps_ >= numberOfTapsRequired) {
            setState(State::Ended);
        } else {
            // On a timeout, tooSlow fails the gesture unless the next touchesBegan has stopped the
            // timer first.
            startTimer(kMaximumTapGap, [this] { tooSlow(); });
        }
    }
    // The base class is called after this method's own state change.
    GestureRecognizer::touchesEnded(touches, event);
}

void TapGestureRecognizer::tooSlow() {
    if (state() == State::Possible && !isWaitingForFailure()) setState(State::Failed);
}

void TapGestureRecognizer::reset() {
    taps_ = 0;
    GestureRecognizer::reset();
}

}  // namespace ui
