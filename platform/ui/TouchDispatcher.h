// Delivers touches into a view tree: hit-tests where a finger goes down,
// hands the touch to the gesture recognizers of the hit view and its
// superviews (nearest first) and then to the hit view itself, through the
// whole of the touch's life. Recognizers see each phase before the view; a
// recognizer that recognises with cancelsTouchesInView makes the view get
// touchesCancelled instead of the rest.
//
// The screen layer's Window owns one and feeds it from sendEvent; tests and
// drivers may feed a bare view tree the same way. Locations are in the root
// view's coordinates. Taps close together in time and place count up
// (tapCount 2 for the second tap of a double tap).
#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace ui {

class View;

class TouchDispatcher {
public:
    // The time and distance within which a tap continues the previous one's count.
    static constexpr double kMultiTapInterval = 0.35;
    static constexpr double kMultiTapDistance = 45;

    // A finger goes down at the point of the root's coordinates. The touch is
    // returned even when it hit nothing (it is then delivered to nothing).
    std::shared_ptr<Touch> touchDown(const std::shared_ptr<View>& root, Point point);
    void touchMoved(const std::shared_ptr<Touch>& touch, Point point);
    void touchUp(const std::shared_ptr<Touch>& touch, Point point);
    void touchCancelled(const std::shared_ptr<Touch>& touch);

    // The view stops getting the touch: touchesCancelled if it had it.
    // Gesture recognizers call this when they recognise.
    static void cancelTouchForView(const std::shared_ptr<Touch>& touch);

private:
    void deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase);
    int nextTapCount(Point point, double now);

    double lastTapTime_ = -1e9;
    Point lastTapPoint_;
    int lastTapCount_ = 0;
};

}  // namespace ui
