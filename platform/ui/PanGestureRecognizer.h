// A pan: a finger that moves more than kHysteresis points. It begins on that
// move, changes with every further move and ends when the finger lifts (a
// finger that lifts before moving far enough fails it). The translation is
// measured from where the finger went down, and can be reset.
#pragma once

#include <functional>

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 10;

    std::size_t minimumNumberOfTouches = 1;
    std::size_t maximumNumberOfTouches = 1;

    // The movement since the start (or since setTranslation), in the view's
    // coordinates (nothing = window coordinates).
    Point translationInView(const std::shared_ptr<View>& view) const;
    void setTranslation(Point translation, const std::shared_ptr<View>& view);
    // Points per second over the last move.
    Point velocityInView(const std::shared_ptr<View>& view) const;
    // Asked once the finger has moved far enough; false fails the pan, so
    // recognizers of views further out may take the touch (a scroll view
    // refuses a move along an axis it cannot scroll).
    std::function<bool(PanGestureRecognizer& pan)> mayBegin;

    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void reset() override;

private:
    Point current() const;

    Point origin_;  // window point the translation is measured from
    Point last_;    // window point at the last move
    double lastTime_ = 0;
    Point velocity_;  // window points per second
};

}  // namespace ui
