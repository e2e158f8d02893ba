/*
 * Measures the distance between the first two tracked touches and reports its ratio to the
 * distance when the second finger went down. A third finger ends an active pinch or fails one that
 * is still possible. Lifting a finger does the same. reset restores a span of zero and a scale of
 * 1.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

QD_REGISTER_CLASS_AS(ui::PinchGestureRecognizer, "PinchGestureRecognizer");

namespace ui {

double PinchGestureRecognizer::span() const {
    auto touches = trackedTouches();
    if (touches.size() < 2) return 0;
    Point a = touches[0]->locationInView(nullptr);
    Point b = touches[1]->locationInView(nullptr);
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (isFinished()) return;
    GestureRecognizer::touchesBegan(touches, event);
    if (numberOfTouches() > 2) {
        if (isActive()) setState(State::Ended);
        else setState(State::Failed);
        return;
    }
    // The start span is recorded when the second finger lands; moves are ignored until then.
    if (numberOfTouches() == 2) startSpan_ = span();
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
    // A zero start span, with both fingers on one point, is skipped so the scale never divides by
    // zero.
    if (numberOfTouches() != 2 || startSpan_ <= 0) return;
    const double now = span();
    if (state() == State::Possible) {
        if (std::fabs(now - startSpan_) > kHysteresis) {
            // Example: fingers 100 apart that move to 110 pass the 8-point hysteresis and begin
            // with a scale of 1.1.
            scale_ = now / startSpan_;
            setState(State::Began);
        }
    } else if (isActive()) {
        scale_ = now / startSpan_;
        setState(State::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (isActive()) setState(State::Ended);
    else if (state() == State::Possible) setState(State::Failed);
    GestureRecognizer::touchesEnded(touches, event);
}

void PinchGestureRecognizer::reset() {
    startSpan_ = 0;
    scale_ = 1;
    GestureRecognizer::reset();
}

}  // namespace ui
