// A long press: a finger held still (within allowableMovement) for
// minimumPressDuration seconds on the run loop's clock. It begins — and sends
// its actions — when the time is up, changes as the finger moves, and ends
// when the finger lifts. Lifting or moving away earlier fails it.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    double minimumPressDuration = 0.5;
    double allowableMovement = 10;

    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

private:
    Point start_;
};

}  // namespace ui
