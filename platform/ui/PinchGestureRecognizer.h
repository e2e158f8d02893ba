// A pinch: two fingers moving apart or together. It begins when the distance
// between them has changed by more than kHysteresis points, changes with
// every further move and ends when a finger lifts. `scale` is the distance
// now over the distance when the second finger went down (1 before it
// begins); a single finger that lifts, or a third one, fails it.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 8;

    double scale() const { return scale_; }

    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void reset() override;

private:
    // The distance between the two watched fingers, in window points.
    double span() const;

    double startSpan_ = 0;
    double scale_ = 1;
};

}  // namespace ui
