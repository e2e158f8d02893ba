// A tap: the required number of taps, each a touch that goes down and up
// without moving far, with at most kMaximumTapGap seconds (on the run loop's
// clock) between them. Recognised when the last tap ends.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMaximumTapGap = 0.35;
    static constexpr double kAllowableMovement = 45;

    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;

    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void reset() override;

private:
    void tooSlow();

    int taps_ = 0;
    Point start_;     // where the current finger went down
    Point tapStart_;  // where the first tap went down
};

}  // namespace ui
